// SPDX-License-Identifier: GPL-3.0-or-later
// Labels, message boxes, tooltips, titles and menu items that show text as it is.
#include "platform/PlainText.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace quervale {

QLabel* NewPlainLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void SetPlainMessage(QMessageBox& box, const QString& title, const QString& text) {
    box.setTextFormat(Qt::PlainText);
    ShowLabelsPlain(box);
    box.setWindowTitle(PlainWindowTitle(title));
    box.setText(text);
}

void ShowLabelsPlain(QWidget& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

QString PlainToolTip(const QString& text) {
    // A tooltip has no text format of its own: it is given as markup that shows the text, its
    // blanks and tabs kept.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

QString PlainWindowTitle(const QString& text) {
    // Qt shows a doubled placeholder as one.
    QString title = text;
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString PlainMenuText(const QString& text) {
    QString item = text;
    return item.replace(u'&', QStringLiteral("&&"));
}

} // namespace quervale
