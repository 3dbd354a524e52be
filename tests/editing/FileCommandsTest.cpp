// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands: the question before unsaved changes are lost, Save As, Open, the recent
// files, and opening a file at start.
#include "editing/FileCommands.h"

#include "../support/MemoryPreferences.h"
#include "../support/RecordingMessenger.h"
#include "../support/ScriptedFileChooser.h"
#include "../support/ScriptedQuestioner.h"
#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder holding bridge.qvf, a saved model with one node at (1,
// 2), and a document whose path names current.qvf in that folder, a file the fixture never writes.
class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest() {
        fs::create_directories(folder);
        Model bridge;
        EXPECT_TRUE(bridge.truss.Add(Node{1, 2}));
        // bridge.qvf is written before every test, so opening it always gives one node whose X is
        // 1.
        EXPECT_TRUE(WriteSaveFile(bridge, Path("bridge.qvf")));
        // current.qvf is only named here, not created; tests check whether it exists afterwards to
        // tell whether a save happened.
        document.SetPath(Path("current.qvf"));
    }
    // Removing the whole folder after each test stops files written by one test from being read by
    // the next.
    ~FileCommandsTest() override { fs::remove_all(folder); }

    std::string Path(const char* name) const { return (folder / name).string(); }
    // An edit, so that there are unsaved changes.
    void Edit() { ASSERT_TRUE(document.Add(Node{7, 7})); }

    // The name joins the process id and the running test's name, so separate tests and concurrent
    // runs never share a folder.
    fs::path folder = fs::temp_directory_path() /
                      ("quervale-files-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Document document;
    ScriptedFileChooser chooser;
    ScriptedQuestioner questioner;
    RecordingMessenger messenger;
    MemoryPreferences preferences;
    // RecentFiles is built on the in-memory preferences, so what it stores can be read back
    // through preferences.recentFiles.
    RecentFiles recent{preferences};
    // Members are initialised in declaration order, and files takes references to the members
    // above it, so it must stay declared last.
    FileCommands files{document, chooser, questioner, messenger, recent};
};

TEST_F(FileCommandsTest, AsksBeforeUnsavedChangesGoAndGoesAheadOnlyWhenTheyAreSafe) {
    struct Case {
        const char* what;
        bool edited;
        std::optional<SaveChangesAnswer> answer;
        bool saveFails;
        bool opened;
    };
    // Each case pairs whether the document was edited with the scripted answer to the save-changes
    // question; opened records whether bridge.qvf should end up loaded.
    const Case cases[] = {
        {"nothing unsaved: no question", false, std::nullopt, false, true},
        {"Save, and the save works", true, SaveChangesAnswer::Save, false, true},
        {"Save, and the save fails", true, SaveChangesAnswer::Save, true, false},
        {"Discard", true, SaveChangesAnswer::Discard, false, true},
        {"Cancel", true, SaveChangesAnswer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        // For the failing case the path points into a subfolder that does not exist, so the write
        // fails and one error is shown.
        Document fresh(c.saveFails ? Path("missing/current.qvf") : Path("current.qvf"));
        RecordingMessenger told;
        ScriptedQuestioner asked;
        // A FileCommands per case, with its own questioner and messenger, keeps questions and
        // messages from earlier cases out of the counts.
        FileCommands commands{fresh, chooser, asked, told, recent};
        if (c.edited) {
            // Node{7, 7} is the first node of an empty document, so node(1).X reads 7 while the
            // edit stands and 1 once bridge.qvf has replaced it.
            ASSERT_TRUE(fresh.Add(Node{7, 7}));
        }
        if (c.answer)
            asked.Answer(*c.answer);

        commands.OpenFile(Path("bridge.qvf"));

        EXPECT_EQ(asked.asked.size(), c.edited ? 1u : 0u) << c.what;
        if (c.edited) {
            EXPECT_EQ(asked.asked[0], "Save changes to current.qvf?") << c.what;
        }
        // When nothing opens, comparing fresh.path() with itself always passes, so in effect only
        // the opened cases check the path.
        EXPECT_EQ(fresh.path(), c.opened ? Path("bridge.qvf") : fresh.path()) << c.what;
        EXPECT_EQ(fresh.truss().node(1).X, c.opened ? 1 : 7) << c.what;
        EXPECT_EQ(told.shown.size(), c.saveFails ? 1u : 0u) << c.what;
        if (c.answer == SaveChangesAnswer::Save && !c.saveFails) {
            EXPECT_TRUE(fs::exists(Path("current.qvf"))) << c.what;
        }
    }
}

TEST_F(FileCommandsTest, OpenTakesTheChosenFileAsAStepThatUndoBringsBack) {
    Edit();
    chooser.Answer(std::nullopt);
    questioner.Answer(SaveChangesAnswer::Discard);
    // The dialog was cancelled, so the edited model keeps its single node.
    files.Open(); // cancelled in the dialog
    EXPECT_EQ(document.truss().nodeCount(), 1);

    questioner.Answer(SaveChangesAnswer::Discard);
    chooser.Answer(Path("bridge.qvf"));
    files.Open();
    // The open dialog starts from the document's current path.
    EXPECT_EQ(chooser.asked.back(), "open " + Path("current.qvf"));
    EXPECT_EQ(document.path(), Path("bridge.qvf"));
    EXPECT_EQ(document.truss().node(1).X, 1);
    EXPECT_FALSE(document.modified());
    // Opening is recorded as an undoable step, so the Undo below restores both the old path and
    // the node at (7, 7).
    EXPECT_EQ(document.history().undoCaption(), "Open bridge.qvf");

    document.Undo();
    EXPECT_EQ(document.path(), Path("current.qvf"));
    EXPECT_EQ(document.truss().node(1).X, 7);
}

TEST_F(FileCommandsTest, SaveAsChangesThePathOnlyWhenTheSaveWorks) {
    Edit();
    // The missing subfolder makes this write fail; the path and the modified flag must stay as
    // they were.
    chooser.Answer(Path("missing/elsewhere.qvf"));
    EXPECT_FALSE(files.SaveAs());
    EXPECT_EQ(document.path(), Path("current.qvf"));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(
        messenger.shown[0].text.rfind("Could not save to " + Path("missing/elsewhere.qvf"), 0), 0u);
    EXPECT_TRUE(document.modified());

    chooser.Answer(Path("elsewhere.qvf"));
    EXPECT_TRUE(files.SaveAs());
    EXPECT_EQ(document.path(), Path("elsewhere.qvf"));
    EXPECT_TRUE(fs::exists(Path("elsewhere.qvf")));
    EXPECT_FALSE(document.modified());
}

TEST_F(FileCommandsTest, RecentFilesKeepTheLastEightNewestFirstAndLoseFilesThatAreGone) {
    // Loading drops the empty entry and the second "/a.qvf", keeping the first occurrence and its
    // order.
    preferences.recentFiles = {"", "/a.qvf", "/b.qvf", "/a.qvf"};
    RecentFiles stored(preferences);
    EXPECT_EQ(stored.files(), (std::vector<std::string>{"/a.qvf", "/b.qvf"}));
    // Nine files against a limit of eight push /1.qvf out; adding /5.qvf again moves it to the
    // front rather than listing it twice, giving /5, /9, /8, /7, /6, /4, /3, /2.
    for (int i = 1; i <= 9; ++i)
        stored.Add("/" + std::to_string(i) + ".qvf");
    stored.Add("/5.qvf");
    EXPECT_EQ(stored.files(), (std::vector<std::string>{"/5.qvf", "/9.qvf", "/8.qvf", "/7.qvf",
                                                        "/6.qvf", "/4.qvf", "/3.qvf", "/2.qvf"}));
    // Each Add writes the whole list back to the preferences.
    EXPECT_EQ(preferences.recentFiles, stored.files());

    files.OpenFile(Path("bridge.qvf"));
    EXPECT_EQ(recent.files().front(), Path("bridge.qvf"));
    // Once the file is deleted, the failed open both reports "Could not load" and takes the file
    // out of the recent list.
    fs::remove(Path("bridge.qvf"));
    files.OpenFile(Path("bridge.qvf"));
    EXPECT_TRUE(recent.files().empty());
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text.rfind("Could not load " + Path("bridge.qvf") + ": ", 0), 0u);
}

TEST_F(FileCommandsTest, AFileThatCannotBeOpenedAtStartLeavesAnEmptyModel) {
    // A missing file at start shows one error and asks nothing, leaving the empty model and the
    // current.qvf path in place.
    files.OpenAtStart(Path("nowhere.qvf"));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].title, "Error!");
    EXPECT_EQ(document.truss().nodeCount(), 0);
    EXPECT_EQ(document.path(), Path("current.qvf"));
    EXPECT_TRUE(questioner.asked.empty());

    files.OpenAtStart(Path("bridge.qvf"));
    EXPECT_EQ(document.truss().nodeCount(), 1);
    EXPECT_EQ(document.path(), Path("bridge.qvf"));
}

// Undo right after the start has nothing to take back: the model and its path stay, and the
// next save goes to the file that was opened.
TEST_F(FileCommandsTest, AFileOpenedAtStartIsWhereTheHistoryBegins) {
    // The opened file is where history starts: nothing can be undone and the document is not
    // modified.
    files.OpenAtStart(Path("bridge.qvf"));
    EXPECT_FALSE(document.history().canUndo());
    EXPECT_FALSE(document.modified());

    document.Undo();
    EXPECT_EQ(document.truss().nodeCount(), 1);
    EXPECT_EQ(document.path(), Path("bridge.qvf"));

    Edit();
    // The save goes to bridge.qvf, the file that was opened, and current.qvf is never created.
    ASSERT_TRUE(files.Save());
    EXPECT_EQ(ReadSaveFile(Path("bridge.qvf")).value().truss.nodeCount(), 2);
    EXPECT_FALSE(fs::exists(Path("current.qvf")));
    // Undo takes back only the added node; the opening itself is not a step.
    document.Undo();
    EXPECT_EQ(document.truss().nodeCount(), 1);
    EXPECT_FALSE(document.history().canUndo());
}

// Save never writes silently over a file this session did not open or save, nor empties one it
// did: it asks, and No offers Save As.
TEST_F(FileCommandsTest, SaveAsksBeforeItReplacesAFileItDoesNotKnowOrWouldEmpty) {
    struct Case {
        const char* what;
        bool opened; // bridge.qvf was opened, rather than typed as the path
        bool cleared;
        std::optional<ReplaceAnswer> answer;
        // Traced: opened and edited gives (1, 2) and (7, 7); typed and Yes gives (0, 0) and (7,
        // 7); cleared and Yes gives none.
        int nodesInBridge; // after the save
        bool saved;
    };
    const Case cases[] = {
        {"opened and edited: no question", true, false, std::nullopt, 2, true},
        {"typed, Yes", false, false, ReplaceAnswer::Replace, 2, true},
        {"typed, Cancel", false, false, ReplaceAnswer::Cancel, 1, false},
        {"typed, No: Save As", false, false, ReplaceAnswer::SaveAs, 1, true},
        {"opened and cleared, Cancel", true, true, ReplaceAnswer::Cancel, 1, false},
        {"opened and cleared, Yes", true, true, ReplaceAnswer::Replace, 0, true},
    };
    // bridge.qvf is rewritten and other.qvf removed for each case, so no case sees files left by
    // the one before.
    for (const Case& c : cases) {
        Model bridge;
        ASSERT_TRUE(bridge.truss.Add(Node{1, 2}));
        ASSERT_TRUE(WriteSaveFile(bridge, Path("bridge.qvf")));
        fs::remove(Path("other.qvf"));
        Document fresh(Path("current.qvf"));
        ScriptedQuestioner asked;
        ScriptedFileChooser chosen;
        FileCommands commands{fresh, chosen, asked, messenger, recent};
        if (c.opened) {
            commands.OpenFile(Path("bridge.qvf"));
        } else {
            // The path is only set, not opened, so bridge.qvf exists on disk but this session
            // neither opened nor saved it.
            ASSERT_TRUE(fresh.Add(Node{0, 0}));
            fresh.SetPath(Path("bridge.qvf"));
        }
        // Clearing a model opened from bridge.qvf is the case where a save would leave that file
        // empty.
        if (c.cleared)
            fresh.Clear();
        else
            ASSERT_TRUE(fresh.Add(Node{7, 7}));
        if (c.answer)
            asked.Answer(*c.answer);
        // other.qvf is queued every time, but it should exist afterwards only when the answer was
        // SaveAs.
        chosen.Answer(Path("other.qvf"));

        EXPECT_EQ(commands.Save(), c.saved) << c.what;

        EXPECT_EQ(asked.asked, c.answer ? std::vector<std::string>{"Replace bridge.qvf?"}
                                        : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(ReadSaveFile(Path("bridge.qvf")).value().truss.nodeCount(), c.nodesInBridge)
            << c.what;
        bool savedAs = c.answer == ReplaceAnswer::SaveAs;
        EXPECT_EQ(fs::exists(Path("other.qvf")), savedAs) << c.what;
        EXPECT_EQ(fresh.path(), Path(savedAs ? "other.qvf" : "bridge.qvf")) << c.what;
        // Once saved there, the file is this session's.
        if (c.saved && !savedAs) {
            ASSERT_TRUE(fresh.Add(Node{8, 8}));
            EXPECT_TRUE(commands.Save()) << c.what;
            EXPECT_EQ(asked.asked.size(), c.answer ? 1u : 0u) << c.what;
        }
    }
    // A file that is not there yet is no question.
    Edit();
    EXPECT_TRUE(files.Save());
    EXPECT_TRUE(questioner.asked.empty());
}

// "L/../m.qvf", L a link to a folder, is m.qvf beside the folder L leads to, as the kernel
// finds it: that file is opened and saved again, and the recent files name it by where it is.
TEST_F(FileCommandsTest, APathThroughALinkIsTheFileTheKernelFinds) {
    fs::create_directories(folder / "real" / "sub");
    // The relative target is resolved from the folder holding L, so L leads to real/sub and L/..
    // is real, not the test folder.
    fs::create_directory_symlink("real/sub", folder / "L");
    Model there;
    ASSERT_TRUE(there.truss.Add(Node{3, 3}));
    ASSERT_TRUE(there.truss.Add(Node{4, 4}));
    ASSERT_TRUE(WriteSaveFile(there, Path("real/m.qvf")));
    // An empty m.qvf sits where a purely textual reading of L/../m.qvf would land; it must keep
    // zero nodes.
    ASSERT_TRUE(WriteSaveFile(Model(), Path("m.qvf")));
    std::string typed = Path("L/../m.qvf");

    files.OpenAtStart(typed);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(document.truss().nodeCount(), 2);
    // The document keeps the path as typed, while the recent list holds the canonical path of
    // real/m.qvf.
    EXPECT_EQ(document.path(), typed);
    EXPECT_EQ(recent.files(),
              std::vector<std::string>{(fs::canonical(folder) / "real" / "m.qvf").string()});
    Edit();
    ASSERT_TRUE(files.Save());
    EXPECT_EQ(ReadSaveFile(Path("real/m.qvf")).value().truss.nodeCount(), 3);
    EXPECT_EQ(ReadSaveFile(Path("m.qvf")).value().truss.nodeCount(), 0);
}

// A name in Latin-1, as an older system or a copied disk has it: opened by its bytes, kept by
// them in the recent files, and shown with the byte that is no text escaped.
TEST_F(FileCommandsTest, ANameThatIsNotUtf8IsKeptAsItsBytesAndShownEscaped) {
    // The literal is split because c is a hex digit: written as one string, the escape would run
    // on into "cke".
    std::string name = "Br\xfc"
                       "cke.qvf";
    // The canonical folder is used so the path matches the resolved form the recent list stores.
    std::string path = (fs::canonical(folder) / name).string();
    fs::copy_file(Path("bridge.qvf"), path);
    files.OpenFile(path);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(document.truss().nodeCount(), 1);
    EXPECT_EQ(preferences.recentFiles, std::vector<std::string>{path});

    fs::remove(path);
    files.OpenFile(path);
    ASSERT_EQ(messenger.shown.size(), 1u);
    // The message shows the non-text byte as a backslash escape, while the recent list kept the
    // raw bytes.
    std::string shown = (fs::canonical(folder) / "Br\\xfccke.qvf").string();
    EXPECT_EQ(messenger.shown[0].text.rfind("Could not load " + shown + ": ", 0), 0u)
        << messenger.shown[0].text;
    EXPECT_TRUE(preferences.recentFiles.empty());
}

} // namespace
} // namespace quervale
