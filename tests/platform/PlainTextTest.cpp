// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a file, a file name or the user in the program's dialogs: the message box, the
// question and the prompt show it as it is, never as markup, a key mark or a placeholder.
#include "platform/PlainText.h"
#include "platform/QtMessenger.h"
#include "platform/QtPrompter.h"
#include "platform/QtQuestioner.h"

#include "io/SaveFileReader.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace quervale {

class PlainTextTest : public QObject {
    Q_OBJECT

    // Hostile texts as they reach a dialog: the reader's message for a file whose number line
    // would fetch an endless image, a headline, and a path with marks Qt would act on.
    static QStringList HostileTexts() {
        Result<Model> read = ParseSaveFile("1000\r\n<img src=file:///dev/zero>\r\n");
        return {QString::fromStdString(read ? std::string() : read.error()),
                QStringLiteral("<h1>Headline</h1>"),
                QStringLiteral("/tmp/<b>R&D</b> [*]/<img src=file:///dev/zero>.qvf")};
    }

    // Runs the dialog; once it shows, looks at it and closes it, whether the look found a
    // fault or not.
    static void Look(const std::function<void()>& run, const std::function<void(QDialog&)>& look) {
        bool looked = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            poll.stop();
            looked = true;
            look(*dialog);
            dialog->done(0);
        });
        poll.start();
        run();
        QVERIFY(looked);
    }

    // Every label of the dialog is plain text, one of them shows the text, and the title shows
    // as given.
    static void ExpectPlain(QDialog& dialog, const QString& text, const QString& title) {
        bool shown = false;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            shown = shown || label->text() == text;
        }
        QVERIFY2(shown, qPrintable(text));
        QCOMPARE(dialog.windowHandle()->title(), title);
    }

private slots:
    void theReaderMessageNamesTheLine() {
        QCOMPARE(HostileTexts().front(),
                 QStringLiteral("line 2: \"<img src=file:///dev/zero>\" is not a number"));
    }

    void theMessageBoxShowsTextAsItIs() {
        for (const QString& text : HostileTexts()) {
            QtMessenger messenger;
            Look(
                [&] { messenger.Show(text.toStdString(), text.toStdString(), MessageIcon::Error); },
                [&](QDialog& dialog) {
                    QCOMPARE(static_cast<QMessageBox&>(dialog).textFormat(), Qt::PlainText);
                    ExpectPlain(dialog, text, text);
                });
        }
    }

    void theQuestionShowsTextAsItIs() {
        for (const QString& text : HostileTexts()) {
            QtQuestioner questioner;
            QString question = QStringLiteral("Save changes to ") + text + QStringLiteral("?");
            Look(
                [&] {
                    QCOMPARE(questioner.AskSaveChanges(question.toStdString()),
                             SaveChangesAnswer::Cancel);
                },
                [&](QDialog& dialog) {
                    ExpectPlain(dialog, question, QStringLiteral("Quervale"));
                });
        }
    }

    void thePromptShowsTextAsItIs() {
        for (const QString& text : HostileTexts()) {
            QtPrompter prompter;
            Look([&] { QCOMPARE(prompter.Ask(text.toStdString(), text.toStdString()), ""); },
                 [&](QDialog& dialog) { ExpectPlain(dialog, text, text); });
        }
    }

    // Tooltips and menu items have no text format: theirs is made to show the text.
    void tooltipsAndMenuItemsShowTextAsItIs() {
        for (const QString& text : HostileTexts()) {
            QTextDocument tip;
            tip.setHtml(PlainToolTip(text));
            QCOMPARE(tip.toPlainText(), text);
            QAction item(PlainMenuText(text));
            QCOMPARE(item.iconText(), text);
        }
    }
};

} // namespace quervale

QTEST_MAIN(quervale::PlainTextTest)
#include "PlainTextTest.moc"
