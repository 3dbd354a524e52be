// SPDX-License-Identifier: GPL-3.0-or-later
// Asks through QInputDialog, modal over whichever window of the program is active.
#include "platform/QtPrompter.h"

#include "platform/PlainText.h"

#include <QApplication>
#include <QInputDialog>

namespace quervale {

std::string QtPrompter::Ask(const std::string& prompt, const std::string& title) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(PlainWindowTitle(title.empty() ? QStringLiteral("Quervale")
                                                         : QString::fromStdString(title)));
    // The dialog makes its label with the first label text; only then can it be made plain.
    dialog.setLabelText(QString());
    ShowLabelsPlain(dialog);
    dialog.setLabelText(QString::fromStdString(prompt));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().toStdString();
}

} // namespace quervale
