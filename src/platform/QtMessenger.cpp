// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a modal QMessageBox with one OK button.
#include "platform/QtMessenger.h"

#include "model/LineEnd.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QMessageBox>

namespace quervale {

namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtMessenger::Show(const std::string& text, const std::string& title, MessageIcon icon) {
    // The program's texts end their lines with CR LF; the dialog wants bare line feeds.
    QString shown = QString::fromStdString(WithLineFeeds(text));
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(ToQt(icon));
    box.setStandardButtons(QMessageBox::Ok);
    SetPlainMessage(box, QString::fromStdString(title), shown);
    box.exec();
}

} // namespace quervale
