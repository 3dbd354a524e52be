// SPDX-License-Identifier: GPL-3.0-or-later
// Asks through QInputDialog, modal over whichever window of the program is active.
#include "platform/QtPrompter.h"

#include <QApplication>
#include <QInputDialog>

namespace quervale {

std::string QtPrompter::Ask(const std::string& prompt, const std::string& title) {
    QString caption = title.empty() ? QStringLiteral("Quervale") : QString::fromStdString(title);
    bool accepted = false;
    QString answer =
        QInputDialog::getText(QApplication::activeWindow(), caption, QString::fromStdString(prompt),
                              QLineEdit::Normal, QString(), &accepted);
    return accepted ? answer.toStdString() : std::string();
}

} // namespace quervale
