// SPDX-License-Identifier: GPL-3.0-or-later
// Asks modally over whichever window of the program is active; Esc and closing mean Cancel.
#include "platform/QtQuestioner.h"

#include "platform/PlainText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quervale {

// Enter chooses Save because Save is the default button; Escape and closing the box give Cancel,
// and so does any result other than Save or Discard.
SaveChangesAnswer QtQuestioner::AskSaveChanges(const std::string& question) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    SetPlainMessage(box, QStringLiteral("Quervale"), QString::fromStdString(question));
    // The default button is set only after setStandardButtons has made the buttons, since it is
    // looked up among them.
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

ReplaceAnswer QtQuestioner::AskReplace(const std::string& question) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The No button exists only after setStandardButtons, and only its text is changed: it keeps
    // its role, so exec still returns QMessageBox::No when it is pressed.
    box.button(QMessageBox::No)->setText(QStringLiteral("No, Save As..."));
    SetPlainMessage(box, QStringLiteral("Quervale"), QString::fromStdString(question));
    // Nothing is lost by a key pressed without reading.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    // Yes means replace and No means choose another name with Save As; anything else, Escape and
    // closing the box included, is Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return ReplaceAnswer::Replace;
    case QMessageBox::No:
        return ReplaceAnswer::SaveAs;
    default:
        return ReplaceAnswer::Cancel;
    }
}

} // namespace quervale
