// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a file, a file name or the user put on screen as it is: never as markup.
#pragma once

#include <QString>

class QLabel;
class QMessageBox;
class QWidget;

namespace quervale {

// Qt reads a label's, a message box's or a tooltip's text as HTML whenever it looks like HTML, so
// that a save file's line "<img src=file:///dev/zero>" would be fetched and "<h1>" would be a
// headline. Every such widget the program shows is made here, showing its text as it is.

// A label whose text is shown as it is, whatever it is set to later.
QLabel* NewPlainLabel(QWidget* parent, const QString& text = QString());

// Gives a message box made without text its title and text, both shown as they are. Text given
// to QMessageBox's constructor is laid out as markup before it could be told otherwise.
void SetPlainMessage(QMessageBox& box, const QString& title, const QString& text);

// Every label the dialog holds by now shows its text as it is, whatever it is set to later.
void ShowLabelsPlain(QWidget& dialog);

// A tooltip that shows the text as it is, its lines kept.
QString PlainToolTip(const QString& text);

// A window title that shows "[*]" as it is rather than as the mark of unsaved changes.
QString PlainWindowTitle(const QString& text);

// A menu item's text that shows "&" as it is rather than as the mark of the item's key.
QString PlainMenuText(const QString& text);

} // namespace quervale
