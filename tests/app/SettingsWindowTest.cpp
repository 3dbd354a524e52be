// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window on the offscreen platform: layout, hiding, the scale rule, drops.
#include "app/SettingsWindow.h"
#include "../support/ScaleTextCases.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace quervale {

// Each slot builds its own Fixture, so no window, document or typed text carries over from one
// test case to the next.
class SettingsWindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared first, so it is built before the signals and the window that use it and
        // destroyed after them; this path is what the path field shows at first.
        Document document{"/opt/quervale/bin/savefile.qvf"};
        // The window is given these signals rather than the document, and a SetPath on the
        // document reaches every window built on them.
        DocumentSignals changes{document};
        // The fixture owns the window, so a QPointer to it in the closing test can show that
        // close() and Escape leave it alive.
        std::unique_ptr<SettingsWindow> window{new SettingsWindow(changes)};

        QLineEdit* scale() const { return window->scaleField(); }
        QLineEdit* path() const { return window->pathField(); }
        // Empties the scale field and types the text one key at a time.
        void TypeScale(const QString& text) {
            // Select all and Delete clear the field through key events, so the empty text goes
            // through the same change handling as any typed text.
            scale()->selectAll();
            QTest::keyClick(scale(), Qt::Key_Delete);
            // keyClicks sends one key per character, so the scale is derived after each key:
            // typing 1500 passes through 1, 15, 150 and 1500.
            QTest::keyClicks(scale(), text);
        }
        // Whether the field paints on the red that marks a refused scale.
        bool LooksRefused() const {
            // grab() renders the field into an image, so the check reads the colour actually
            // painted, not only the palette.
            QImage image = scale()->grab().toImage();
            // Samples 4 pixels in from the right edge at mid height, where left-aligned text is
            // unlikely to cover the background.
            QColor background = image.pixelColor(image.width() - 4, image.height() / 2);
            // Strong red with green and blue both under 200 counts as refused; a white base, with
            // green and blue at 255, does not.
            return background.red() > 200 && background.green() < 200 && background.blue() < 200;
        }
    };

    // Sends a drag over the path field and, when offered, the drop; tells whether the drag
    // was offered.
    static bool Drop(QLineEdit* field, QMimeData& data) {
        // Both events use the field's centre in the field's own coordinates.
        QPoint centre = field->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so whether the enter event was accepted can be read as soon
        // as this returns.
        QCoreApplication::sendEvent(field, &enter);
        // The drop is sent even when the enter was refused, so a refused drag must also leave the
        // text alone when dropped.
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &drop);
        return enter.isAccepted();
    }

private slots:
    void hasTheLayoutAndTextsOfTheSettingsWindow() {
        Fixture f;
        SettingsWindow& w = *f.window;
        QCOMPARE(w.windowTitle(), QString("Settings"));
        QVERIFY(w.isHidden());
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // Only the close button is asked for in the title bar: minimize and maximize are both left
        // out.
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);

        // Frames are found by object name, so renaming one breaks these lookups.
        auto* scaleFrame = w.findChild<QGroupBox*>("FraScale");
        auto* fileFrame = w.findChild<QGroupBox*>("FraSettingsFile");
        QVERIFY(scaleFrame && fileFrame);
        QCOMPARE(scaleFrame->title(), QString("Scale: twips per unit (1,440 to the inch)"));
        QCOMPARE(fileFrame->title(), QString("Settings file"));
        QCOMPARE(f.scale()->objectName(), QString("txtscale"));
        QCOMPARE(f.path()->objectName(), QString("txtSettings"));
        // One frame above the other, alike, in the window; each field alike inside its frame,
        // below the frame's title.
        QVERIFY(w.rect().contains(scaleFrame->geometry()));
        QVERIFY(w.rect().contains(fileFrame->geometry()));
        // bottom() is the last row a frame covers, so strictly less means the two frames share no
        // row.
        QVERIFY(scaleFrame->geometry().bottom() < fileFrame->geometry().top());
        QCOMPARE(scaleFrame->size(), fileFrame->size());
        QCOMPARE(f.scale()->parentWidget(), scaleFrame);
        QCOMPARE(f.path()->parentWidget(), fileFrame);
        // Positions are relative to each parent frame, so equal positions mean the same offset
        // inside each frame.
        QCOMPARE(f.scale()->pos(), f.path()->pos());
        QCOMPARE(f.scale()->height(), f.path()->height());
        QVERIFY(scaleFrame->rect().contains(f.scale()->geometry()));
        // What the scale means stands beside it, within the frame.
        QLabel* meaning = w.scaleMeaning();
        QCOMPARE(meaning->parentWidget(), scaleFrame);
        QVERIFY(scaleFrame->rect().contains(meaning->geometry()));
        // right() is the field's last column, so the label starts to the right of the field.
        QVERIFY(meaning->x() > f.scale()->geometry().right());
        // The default scale of 1000 twips per unit over 1440 per inch gives about 0.694, shown as
        // 0.69.
        QCOMPARE(meaning->text(), QString("1 unit = 0.69 inch"));
        // The field's top is at least one line of the frame's font down, which keeps it below the
        // title.
        QVERIFY(f.scale()->y() >= scaleFrame->fontMetrics().height());
        QCOMPARE(f.path()->toolTip(), QString("Drag n drop Quervale save file here"));
        // Only the path field takes drops.
        QVERIFY(!f.scale()->acceptDrops());

        // The field starts from the view's scale of 1000, unmarked.
        QCOMPARE(f.scale()->text(), QString("1000"));
        QCOMPARE(f.document.view().scale(), 1000);
        QVERIFY(!f.LooksRefused());
        // The document's path is a std::string, so the field text is converted before comparing.
        QCOMPARE(f.path()->text().toStdString(), f.document.path());

        // The window must be shown and active before placement and focus can be checked.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The outer frame, title bar included, is centred on the screen's available area.
        QCOMPARE(w.frameGeometry().center(), w.screen()->availableGeometry().center());
        // Focus starts in the scale field, and Tab goes from it to the path field.
        QCOMPARE(QApplication::focusWidget(), f.scale());
        QTest::keyClick(&w, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.path());
    }

    // The default EA and the units go to the document when a field is left, each a step;
    // refused text stays, marked, with why as its tooltip, and changes nothing; the fields
    // follow the document's undo and loads.
    void theStiffnessAndUnitFieldsEditTheDocument() {
        Fixture f;
        SettingsWindow& w = *f.window;
        // The analysis frame sits inside the window, below the settings-file frame.
        auto* frame = w.findChild<QGroupBox*>("FraAnalysis");
        QVERIFY(frame);
        QCOMPARE(frame->title(), QString("Stiffness and units"));
        QVERIFY(w.rect().contains(frame->geometry()));
        QVERIFY(w.findChild<QGroupBox*>("FraSettingsFile")->geometry().bottom() < frame->y());
        QCOMPARE(w.defaultEaField()->objectName(), QString("txtDefaultEa"));
        QCOMPARE(w.forceUnitField()->objectName(), QString("txtForceUnit"));
        QCOMPARE(w.lengthUnitField()->objectName(), QString("txtLengthUnit"));
        // Defaults: EA of 1 and an empty force unit.
        QCOMPARE(w.defaultEaField()->text(), QString("1"));
        QCOMPARE(w.forceUnitField()->text(), QString());
        for (QLineEdit* field : {w.defaultEaField(), w.forceUnitField(), w.lengthUnitField()})
            QVERIFY(frame->rect().contains(field->geometry()));

        // Sets the text without key events, then emits editingFinished as leaving the field would;
        // the fields commit only at that signal.
        auto enter = [](QLineEdit* field, const QString& text) {
            field->setText(text);
            emit field->editingFinished();
        };
        // Spaces around the unit are trimmed before storing, and the field then shows the trimmed
        // text.
        enter(w.forceUnitField(), " kN ");
        QCOMPARE(f.document.model().settings.forceUnit, std::string("kN"));
        QCOMPARE(w.forceUnitField()->text(), QString("kN"));
        enter(w.lengthUnitField(), "m");
        // 2.1e5 is read as 210000 and written back in plain form; the newest undo step is named
        // for the default EA.
        enter(w.defaultEaField(), "2.1e5");
        QCOMPARE(f.document.model().settings.defaultEa, 210000.0);
        QCOMPARE(w.defaultEaField()->text(), QString("210000"));
        QCOMPARE(f.document.history().undoCaption(), std::string("Set default EA"));

        // -1 is not above 0: the model keeps 210000, the field keeps the typed text, and its base
        // turns red 255 with the reason as tooltip.
        enter(w.defaultEaField(), "-1");
        QCOMPARE(f.document.model().settings.defaultEa, 210000.0);
        QCOMPARE(w.defaultEaField()->text(), QString("-1"));
        QCOMPARE(w.defaultEaField()->palette().color(QPalette::Base).red(), 255);
        QCOMPARE(w.defaultEaField()->toolTip(), QString("The default EA is a number above 0."));
        // 33 characters is one over the limit of 32, so the length unit stays m.
        enter(w.lengthUnitField(), QString(33, 'm'));
        QCOMPARE(f.document.model().settings.lengthUnit, std::string("m"));
        QCOMPARE(w.lengthUnitField()->toolTip(),
                 QString("The length unit is longer than 32 characters."));

        // Undoing the EA step puts 1 back in the field and lifts the red mark.
        f.document.Undo(); // the default EA
        QCOMPARE(w.defaultEaField()->text(), QString("1"));
        // Passes if the base is not full red or has green above 200, so a white or light base
        // passes while the refused red fails.
        QVERIFY(w.defaultEaField()->palette().color(QPalette::Base).red() != 255 ||
                w.defaultEaField()->palette().color(QPalette::Base).green() > 200);
        // The refused 33-letter text has been replaced by the model's m: a document change refills
        // the fields from the model.
        QCOMPARE(w.lengthUnitField()->text(), QString("m"));
        f.document.Undo(); // the length unit
        QCOMPARE(w.lengthUnitField()->text(), QString());
        // Replacing the model counts as a load; the force unit, kN until now, goes back to empty.
        f.document.Replace(Model());
        QCOMPARE(w.forceUnitField()->text(), QString());
    }

    // The window shows the document's path, whoever sets it, and never sets it itself.
    void thePathFieldFollowsTheDocument() {
        Fixture f;
        // The spy counts changes, so a count of 0 after building a second window shows that
        // building one emits nothing.
        QSignalSpy changed(&f.changes, &DocumentSignals::changed);
        SettingsWindow other(f.changes);
        QCOMPARE(changed.count(), 0);
        // One SetPath reaches both windows built on the same signals.
        f.document.SetPath("/home/ann/bridge.qvf");
        QCOMPARE(f.path()->text(), QString("/home/ann/bridge.qvf"));
        QCOMPARE(other.pathField()->text(), QString("/home/ann/bridge.qvf"));
    }

    void closingOnlyHidesAndKeepsTextsAndPlace() {
        Fixture f;
        // A QPointer turns null if the window is deleted, so the checks after close and Escape
        // show it still exists.
        QPointer<SettingsWindow> window = f.window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        f.TypeScale("1250");
        f.path()->setFocus();
        f.path()->selectAll();
        // Text typed into the path field reaches the document's path, as the last check shows.
        QTest::keyClicks(f.path(), "/home/ann/typed.qvf");
        // Moved by 30 and 20 after the first showing, so a later show must not centre it again.
        window->move(window->pos() + QPoint(30, 20));
        QPoint moved = window->pos();

        // close() reports success, yet the window is only hidden.
        QVERIFY(window->close());
        QVERIFY(window);
        QVERIFY(window->isHidden());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Escape in the scale field hides the window as well.
        QTest::keyClick(f.scale(), Qt::Key_Escape);
        QVERIFY(window);
        QVERIFY(window->isHidden());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->pos(), moved); // centred only the first time
        QCOMPARE(f.scale()->text(), QString("1250"));
        QCOMPARE(f.path()->text(), QString("/home/ann/typed.qvf"));
        // The typed scale and path were committed to the document, not just kept in the fields.
        QCOMPARE(f.document.view().scale(), 1250);
        QCOMPARE(f.document.path(), std::string("/home/ann/typed.qvf"));
    }

    // The scale in force, as inches on screen; a refused text leaves it as it was.
    void besideTheScaleStandsWhatItGivesOnScreen() {
        Fixture f;
        // 1440 is exactly one inch and 2880 two, with the plural; 1 gives 1/1440, about 0.000694,
        // shown as 0.00069.
        const std::pair<const char*, const char*> cases[] = {
            {"1440", "1 unit = 1 inch"},    {"2880", "1 unit = 2 inches"},
            {"1", "1 unit = 0.00069 inch"}, {"100", "1 unit = 0.069 inch"},
            {"0", "1 unit = 0.069 inch"},   {"1000", "1 unit = 0.69 inch"},
        };
        for (auto [typed, meaning] : cases) {
            // TypeScale clears the field first; the empty text in between is refused, so the scale
            // from the previous case stays until the new one is typed.
            f.TypeScale(typed);
            QCOMPARE(f.window->scaleMeaning()->text(), QString(meaning));
        }
    }

    void typingTheScaleDerivesItAtEveryKey() {
        Fixture f;
        // Clearing stores the empty text in the view even though the scale itself stays.
        f.TypeScale("");
        QCOMPARE(f.document.view().scaleText(), std::string());
        QCOMPARE(f.document.view().scale(),
                 1000); // the empty text is refused, the last scale stays
        QVERIFY(f.LooksRefused());
        QCOMPARE(f.scale()->toolTip(), QString(kScaleRefusedTip));

        QList<int> scales;
        // Each keyClick adds one digit after the current text, and the scale is read after every
        // key.
        for (char key : std::string("1500")) {
            QTest::keyClick(f.scale(), key);
            scales << f.document.view().scale();
        }
        QCOMPARE(scales, QList<int>({1, 15, 150, 1500}));
        QVERIFY(!f.LooksRefused());
        QVERIFY(f.scale()->toolTip().isEmpty());
    }

    // The field gives the view's answers: a refused text stays in the field, marked.
    void scaleTextIsRoundedOrRefused() {
        // A fresh Fixture per case, so each starts from scale 1000 with no mark.
        for (const ScaleTextCase& c : kScaleTextCases) {
            Fixture f;
            // SetScaleText keeps the text as given even when refused; accepted cases clear the
            // tooltip and refused ones set it.
            f.window->SetScaleText(c.text);
            QCOMPARE(f.scale()->text(), QString(c.text));
            QCOMPARE(f.document.view().scaleText(), std::string(c.text));
            QCOMPARE(f.document.view().scale(), c.scale);
            QCOMPARE(f.LooksRefused(), !c.accepted);
            QCOMPARE(f.scale()->toolTip().isEmpty(), c.accepted);
        }
        // Typed key by key, the scale stays at the last usable text, one digit shorter.
        Fixture f;
        // 2147483648 is one above the largest 32-bit int; the full text is refused, so the scale
        // keeps 214748364, the value after the ninth key.
        f.TypeScale("2147483648");
        QCOMPARE(f.document.view().scale(), 214748364);
        QVERIFY(f.LooksRefused());
    }

    void settingTheScaleTextActsAsTyping() {
        Fixture f;
        // abc is refused and the scale stays 1000; 1500 is then taken and clears the mark, just as
        // typing does.
        f.window->SetScaleText("abc");
        QCOMPARE(f.document.view().scale(), 1000);
        QVERIFY(f.LooksRefused());
        f.window->SetScaleText("1500");
        QCOMPARE(f.scale()->text(), QString("1500"));
        QCOMPARE(f.document.view().scale(), 1500);
        QVERIFY(!f.LooksRefused());
    }

    // Each row gives the dropped files as urls, or plain text only, and whether the path field
    // takes the drop.
    void dropsOnThePathField_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        // The extension check ignores case.
        QTest::newRow("capitals") << QStringList{"/home/ann/bridge.QVF"} << QString() << true;
        // A backup name is refused even though it contains .qvf.
        QTest::newRow("backup") << QStringList{"/home/ann/bridge.qvf.bak"} << QString() << false;
        // A name ending in qvf with no dot before it is still taken.
        QTest::newRow("no dot") << QStringList{"/home/ann/modelqvf"} << QString() << true;
        // Only the first url decides: a text file first refuses the drop even when a save file
        // follows.
        QTest::newRow("first not qvf")
            << QStringList{"/home/ann/notes.txt", "/home/ann/bridge.qvf"} << QString() << false;
        QTest::newRow("first qvf")
            << QStringList{"/home/ann/a.qvf", "/home/ann/notes.txt"} << QString() << true;
        // Plain text holding a path is not taken; only urls are.
        QTest::newRow("text") << QStringList() << QString("/home/ann/bridge.qvf") << false;
    }

    void dropsOnThePathField() {
        QFETCH(QStringList, files);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        Fixture f;
        // Kept so that a refused drop can be shown to leave the field as it was.
        QString before = f.path()->text();
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        // Urls are set only when there are files, so the text row carries no url list.
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);

        QCOMPARE(Drop(f.path(), data), taken);
        // A taken drop shows the first file, even when more urls follow.
        QString expected = taken ? files.first() : before;
        QCOMPARE(f.path()->text(), expected);
        // The dropped path goes to the document, not only to the field.
        QCOMPARE(f.document.path(), expected.toStdString());
    }
};

} // namespace quervale

// QTEST_MAIN makes a main that builds the application and runs each private slot; the moc include
// below gives the Q_OBJECT class its meta-object code in this file.
QTEST_MAIN(quervale::SettingsWindowTest)
#include "SettingsWindowTest.moc"
