// SPDX-License-Identifier: GPL-3.0-or-later
// Asks modally over whichever window of the program is active; Esc and closing mean Cancel.
#include "platform/QtQuestioner.h"

#include "platform/PlainText.h"

#include <QApplication>
#include <QMessageBox>

namespace quervale {

SaveChangesAnswer QtQuestioner::AskSaveChanges(const std::string& question) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    SetPlainMessage(box, QStringLiteral("Quervale"), QString::fromStdString(question));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChangesAnswer::Save;
    case QMessageBox::Discard:
        return SaveChangesAnswer::Discard;
    default:
        return SaveChangesAnswer::Cancel;
    }
}

} // namespace quervale
