// SPDX-License-Identifier: GPL-3.0-or-later
// Picks Tahoma when installed and sets it as the application font.
#include "platform/ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace quervale {

void ApplyProgramFont() {
    QFont font = QFontDatabase::families().contains(QStringLiteral("Tahoma"))
                     ? QFont(QStringLiteral("Tahoma"))
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

} // namespace quervale
