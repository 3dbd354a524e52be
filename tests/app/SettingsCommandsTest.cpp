// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window from the main window, and the Save and Load commands end to end.
#include "app/MainWindow.h"

#include "../support/MemoryPreferences.h"
#include "../support/RecordingMessenger.h"
#include "../support/ScriptedFileChooser.h"
#include "../support/ScriptedPrompter.h"
#include "../support/ScriptedQuestioner.h"
#include "../support/UnprivilegedUser.h"
#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "platform/CanvasWidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>

namespace quervale {

// Runs the settings window, Save and Load through a real MainWindow whose prompts, messages, file
// choices and questions go to scripted or recording helpers, so each slot can set answers up front
// and check what was shown afterwards.
class SettingsCommandsTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before window because the window's initializer reads folder.path(), and members
        // are built in declaration order. The same order builds document and the helpers before
        // the window and destroys them after it.
        QTemporaryDir folder;
        Document document;
        ScriptedPrompter prompter;
        RecordingMessenger messenger;
        ScriptedFileChooser files;
        ScriptedQuestioner questioner;
        MemoryPreferences preferences;
        // The temporary folder is passed as the program's folder, so the run's default file lies
        // inside it rather than anywhere real.
        MainWindow window{document,
                          {prompter, messenger, files, questioner},
                          preferences,
                          folder.path().toStdString()};

        // Joins a relative name onto the temporary folder, e.g. "locked/bridge.qvf" gives the
        // folder's path, a slash, then locked/bridge.qvf.
        std::string PathOf(const char* name) const {
            return folder.filePath(QString::fromLatin1(name)).toStdString();
        }
        // Clears the field with select-all and Delete, then types the path key by key, so the
        // field reacts as it would to a user. An empty path types nothing and leaves the field
        // empty.
        void SetPath(const std::string& path) {
            QLineEdit* field = window.settingsWindow()->pathField();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, QString::fromStdString(path));
        }
        // Same keystroke route as SetPath; the document's scale follows the typed text without any
        // confirming key, as settingsCommandShowsTheWindowBesideTheMainOne checks.
        void TypeScale(const char* text) {
            QLineEdit* field = window.settingsWindow()->scaleField();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, QString::fromLatin1(text));
        }
        // Fires the action found by object name directly, without opening any menu.
        void Trigger(const char* action) { window.findChild<QAction*>(action)->trigger(); }
        // A triangle under a load off its middle, solved, so the reactions are not round, and
        // a hinge placed after the solve, so it is not.
        void BuildSolvedTruss() {
            // The load of 10 sits 1 from the hinge on a span of 3, so the hinge carries 6.667 and
            // the roller 3.333, the values the load test expects as "-6.667" and "-3.333".
            const Point points[] = {{0, 0}, {3, 0}, {1, 1}};
            for (const Point& p : points)
                QVERIFY(document.Add(Node{p.X, p.Y}));
            QVERIFY(document.Add(Member{2.5, points[0], points[1], 0}));
            QVERIFY(document.Add(Member{0, points[1], points[2], 0}));
            QVERIFY(document.Add(Member{0, points[2], points[0], 0}));
            QVERIFY(document.Add(Force{1, 1, 10, 270}));
            QVERIFY(document.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
            QVERIFY(document.Add(Support{SupportKind::Roller, "", false, 0, 0, 3, 0}));
            // Label positions build on this origin: node 2 at x 3 with scale 750 has its left at
            // 1440 + 3 * 750.
            document.SetOrigin(1440, 4320);
            window.Solve();
            // Unsolved, this support's labels show the names V3 and H3 instead of numbers.
            QVERIFY(document.Add(Support{SupportKind::Hinge, "", false, 0, 0, 1, 1}));
        }
        // Gathers the captions of labels numbered 1 to 10 of each kind, skipping names the canvas
        // lacks, so comparing two maps also checks which labels exist.
        std::map<std::string, std::string> Captions() const {
            std::map<std::string, std::string> captions;
            const char* kinds[] = {"lblNode", "lblForce", "lblSupportForce"};
            for (const char* kind : kinds)
                for (int i = 1; i <= 10; ++i)
                    if (auto label = window.canvasWidget()->Label(kind + std::to_string(i)))
                        captions[kind + std::to_string(i)] = label->caption;
            return captions;
        }
        // Passes only if exactly one message was shown, with this text, the title "Error!" and the
        // error icon.
        void ExpectOneError(const std::string& text) const {
            QCOMPARE(messenger.shown.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(messenger.shown[0].text), QString::fromStdString(text));
            QCOMPARE(messenger.shown[0].title, std::string("Error!"));
            QCOMPARE(messenger.shown[0].icon, MessageIcon::Error);
        }
    };

    // Returns a marker text instead of failing, so a missing file shows up as a mismatched
    // comparison.
    static std::string Contents(const std::string& path) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return "(unreadable)";
        return file.readAll().toStdString();
    }
    static void Write(const std::string& path, const std::string& bytes) {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Ends every line with CR LF, e.g. {"1000", "0"} gives "1000\r\n0\r\n".
    static std::string Lines(std::initializer_list<const char*> lines) {
        std::string out;
        for (const char* line : lines)
            out += std::string(line) + "\r\n";
        return out;
    }

private slots:
    // A second trigger shows the same window with its typed text kept, and closing it only hides
    // it, so the scale typed earlier is still there and still in the document.
    void settingsCommandShowsTheWindowBesideTheMainOne() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        SettingsWindow* settings = f.window.settingsWindow();
        QVERIFY(settings->isHidden());
        f.Trigger("mnuSettings");
        QVERIFY(settings->isVisible());
        QVERIFY(!settings->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(settings->parentWidget() == &f.window); // a tool window of it
        f.TypeScale("640");
        f.Trigger("mnuSettings");
        QCOMPARE(settings->scaleField()->text(), QString("640"));
        QVERIFY(settings->close());
        QVERIFY(f.window.isVisible());
        f.Trigger("mnuSettings");
        QCOMPARE(settings->scaleField()->text(), QString("640"));
        QCOMPARE(f.document.view().scale(), 640);
    }

    // Save writes the model's save text unchanged, and Load brings back the model, the scale, the
    // origin and the solved values together.
    void saveThenLoadRestoresTheModelAndItsLabels() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.BuildSolvedTruss();
        f.TypeScale("750");
        f.SetPath(f.PathOf("bridge.qvf"));
        std::string saved = SaveFileText(f.document.model());

        // Ctrl+S saves to the path typed in the settings window, without asking for a file.
        QTest::keyClick(&f.window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.messenger.shown.empty());
        QCOMPARE(Contents(f.PathOf("bridge.qvf")), saved);
        QCOMPARE(SaveFileText(f.document.model()), saved); // saving changes nothing

        // Clearing, rescaling, adding a node and moving the origin make the document differ from
        // the file in every part that Load must restore.
        f.Trigger("mnuClear");
        f.TypeScale("1000");
        QVERIFY(f.document.Add(Node{5, 5}));
        f.document.SetOrigin(0, 0);
        f.window.outputBox()->setPlainText("earlier report");
        QSignalSpy changed(f.window.documentSignals(), &DocumentSignals::changed);
        // Scripts the reply to the unsaved-changes question, so Load goes ahead without saving the
        // edits; the question names the file by its name alone.
        f.questioner.Answer(SaveChangesAnswer::Discard);
        QTest::keyClick(&f.window, Qt::Key_L, Qt::ControlModifier);

        QCOMPARE(f.questioner.asked, std::vector<std::string>{"Save changes to bridge.qvf?"});
        QVERIFY(f.messenger.shown.empty());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(SaveFileText(f.document.model()), saved);
        QCOMPARE(f.document.view().scale(), 750);
        QCOMPARE(f.window.settingsWindow()->scaleField()->text(), QString("750"));
        QCOMPARE(f.window.settingsWindow()->pathField()->text().toStdString(),
                 f.PathOf("bridge.qvf"));
        QCOMPARE(f.window.outputText(), std::string()); // a report of another model would mislead
        QVERIFY(!f.document.modified());
        // Three nodes, one force and five support labels: the hinge's two values, the roller's
        // one, and the names of the hinge added after the solve.
        const std::map<std::string, std::string> labels = {{"lblNode1", "1"},
                                                           {"lblNode2", "2"},
                                                           {"lblNode3", "3"},
                                                           {"lblForce1", "10"},
                                                           {"lblSupportForce1", "-6.667"},
                                                           {"lblSupportForce2", "0"},
                                                           {"lblSupportForce3", "-3.333"},
                                                           {"lblSupportForce4", "V3"},
                                                           {"lblSupportForce5", "H3"}};
        QCOMPARE(f.Captions(), labels);
        QCOMPARE(f.window.canvasWidget()->LabelCount(), labels.size());
        auto node2 = f.window.canvasWidget()->Label("lblNode2");
        QCOMPARE(node2->left, 1440 + 3 * 750.0);
    }

    // Each case has the save fail and then checks that nothing changed: the old file, the
    // document's path, the model, the labels and the report.
    void aFailedSaveSaysWhyAndKeepsTheOldFile() {
        struct Case {
            const char* what;
            const char* relativePath; // nullptr: the empty path, saved as Save As does
            const char* reason;
            bool asOrdinaryUser; // root writes into a read-only folder all the same
        };
        const Case cases[] = {
            {"read-only folder", "locked/bridge.qvf", "permission denied", true},
            {"missing folder", "missing/bridge.qvf", "No such file or directory", false},
            {"empty path, a folder chosen that is missing", nullptr, "No such file or directory",
             false},
        };
        for (const Case& c : cases) {
            Fixture f;
            f.BuildSolvedTruss();
            // A null relative path leaves the path empty, which sends Save down the file chooser
            // route.
            std::string path = c.relativePath ? f.PathOf(c.relativePath) : std::string();
            QDir(f.folder.path()).mkdir("locked");
            Write(f.PathOf("locked/bridge.qvf"), "old contents");
            // Others may read and enter both folders, so a user other than the owner can reach
            // locked/bridge.qvf, while nobody may write into locked.
            QFile::setPermissions(f.folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther);
            QFile::setPermissions(f.folder.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner |
                                                                   QFile::ReadOther |
                                                                   QFile::ExeOther);
            f.SetPath(path);
            std::string before = SaveFileText(f.document.model());
            auto captions = f.Captions();
            f.window.outputBox()->setPlainText("report");
            // The file in the read-only folder was neither opened nor saved by this run.
            f.questioner.Answer(ReplaceAnswer::Replace);
            // With an empty path, the chooser's scripted answer is the file that fails, and the
            // error names it.
            std::string failed = c.relativePath ? path : f.PathOf("missing/bridge.qvf");
            f.files.Answer(failed);
            {
                // The optional user lives only around the trigger, so the permissions below are
                // restored with the test's own rights.
                std::optional<UnprivilegedUser> user;
                if (c.asOrdinaryUser) {
                    user.emplace();
                    QVERIFY(user->holds());
                }
                f.Trigger("mnusave");
            }
            // Gives the owner write access back, so the file inside can be removed with the
            // temporary folder.
            QFile::setPermissions(f.folder.filePath("locked"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

            f.ExpectOneError("Could not save to " + failed + ": " + c.reason);
            // A failed save keeps the earlier path; in the empty case the chosen file is not
            // adopted.
            QCOMPARE(f.document.path(), path);
            QCOMPARE(Contents(f.PathOf("locked/bridge.qvf")), std::string("old contents"));
            // Only the old file is left, so the failed save left no other file beside it.
            QCOMPARE(QDir(f.folder.filePath("locked")).count(), 3u); // ".", ".." and the file
            QCOMPARE(SaveFileText(f.document.model()), before);
            QCOMPARE(f.Captions(), captions);
            QCOMPARE(f.window.outputText(), std::string("report"));
        }
    }

    void aFailedLoadSaysWhyAndLeavesTheModelAsItWas() {
        struct Case {
            const char* what;
            const char* contents; // nullptr: no file
        };
        // Both texts are built as CR LF lines; the first stops partway through, and the second
        // holds a value the reader refuses.
        const std::string truncated = Lines({"1000", "0", "0", "2", "0", "0", "0", "0", "1", "1"});
        const std::string badCount = Lines({"1000", "0", "0", "40000", "0", "0", "0", "0"});
        const Case cases[] = {
            {"missing file", nullptr},
            {"ends early", truncated.c_str()},
            {"count out of range", badCount.c_str()},
        };
        for (const Case& c : cases) {
            Fixture f;
            f.BuildSolvedTruss();
            f.TypeScale("750");
            std::string path = f.PathOf("damaged.qvf");
            if (c.contents)
                Write(path, c.contents);
            f.SetPath(path);
            std::string before = SaveFileText(f.document.model());
            auto captions = f.Captions();
            std::size_t shapes = f.window.canvasWidget()->ShapeCount();
            QSignalSpy changed(f.window.documentSignals(), &DocumentSignals::changed);
            f.questioner.Answer(SaveChangesAnswer::Discard);

            f.Trigger("mnuload");

            // The expected message is taken from the reader itself, so the test checks how the
            // window reports a failure, not the reader's wording.
            Result<Model> read = ReadSaveFile(path);
            QVERIFY2(!read, c.what);
            QVERIFY(!read.error().empty());
            f.ExpectOneError("Could not load " + path + ": " + read.error());
            // No change signal: the canvas and the rest of the window saw no new model.
            QCOMPARE(changed.count(), 0);
            QCOMPARE(SaveFileText(f.document.model()), before);
            QCOMPARE(f.document.view().scale(), 750);
            QCOMPARE(f.Captions(), captions);
            QCOMPARE(f.window.canvasWidget()->ShapeCount(), shapes);
        }
    }

    // "0" is refused, so the scale stays at the 750 typed before the load, and the field gets a
    // tooltip.
    void loadedScaleTextGoesThroughTheScaleField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("usable") << "1500" << 1500 << true;
        QTest::newRow("refused keeps the scale") << "0" << 750 << false;
    }

    void loadedScaleTextGoesThroughTheScaleField() {
        QFETCH(QString, text);
        QFETCH(int, scale);
        QFETCH(bool, accepted);
        Fixture f;
        f.window.resize(1000, 700);
        f.window.show();
        f.TypeScale("750");
        std::string path = f.PathOf("scaled.qvf");
        std::string line1 = text.toStdString();
        // The file's first line is the scale text under test; with 1500, node 1 sits at left 1440
        // + 2 * 1500 = 4440 and top 7200 - 1500 + 50 = 5750, and with 0 refused, at 2940 and 6500.
        Write(path, Lines({line1.c_str(), "1440", "7200", "1", "0", "0", "0", "0", "2", "1"}));
        f.SetPath(path);
        f.questioner.Answer(SaveChangesAnswer::Discard);

        f.Trigger("mnuload");

        QVERIFY(f.messenger.shown.empty());
        QLineEdit* field = f.window.settingsWindow()->scaleField();
        // The loaded text stays in the field even when refused, and the view keeps the same text.
        QCOMPARE(field->text(), text);
        QCOMPARE(f.document.view().scaleText(), text.toStdString());
        QCOMPARE(f.document.view().scale(), scale);
        // An empty tooltip goes with an accepted scale.
        QCOMPARE(field->toolTip().isEmpty(), accepted);
        auto node = f.window.canvasWidget()->Label("lblNode1");
        QVERIFY(node);
        QCOMPARE(node->left, 1440 + 2.0 * scale);
        QCOMPARE(node->top, 7200 - 1.0 * scale + 50);
    }
};

} // namespace quervale

// QTEST_MAIN supplies main, which creates the application and runs every private slot; the moc
// include builds the meta-object code for this Q_OBJECT class, which is declared in this source
// file.
QTEST_MAIN(quervale::SettingsCommandsTest)
#include "SettingsCommandsTest.moc"
