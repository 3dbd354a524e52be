// SPDX-License-Identifier: GPL-3.0-or-later
// The default save-file path: the program's folder when it can be written, else documents.
#include "io/DefaultSaveFilePath.h"

#include "../support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quervale {
namespace {

namespace fs = std::filesystem;

class DefaultSaveFilePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quervale-default-path-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "documents");
        fs::create_directories(root / "home");
        for (const char* own : {"documents", "home"})
            fs::permissions(root / own, fs::perms::all); // writable for the ordinary user too
        // An ordinary user must be able to reach the folders below to be refused by them.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Folder(const char* name) const { return (root / name).string(); }
    std::string Documents() const { return Folder("documents"); }
    std::vector<std::string> Fallbacks() const { return {Documents(), Folder("home")}; }

    fs::path root;
};

TEST_F(DefaultSaveFilePathTest, UsesTheProgramsFolderWhenItCanBeWritten) {
    fs::create_directory(root / "bin");
    EXPECT_EQ(DefaultSaveFilePath(Folder("bin"), Fallbacks()), Folder("bin") + "/savefile.qvf");
    EXPECT_EQ(DefaultSaveFilePath(Folder("bin") + "/", Fallbacks()),
              Folder("bin") + "/savefile.qvf");
}

TEST_F(DefaultSaveFilePathTest, FallsBackToTheDocumentsFolder) {
    std::ofstream(root / "a-file") << "not a folder";
    EXPECT_EQ(DefaultSaveFilePath(Folder("missing"), Fallbacks()), Documents() + "/savefile.qvf");
    EXPECT_EQ(DefaultSaveFilePath(Folder("a-file"), Fallbacks()), Documents() + "/savefile.qvf");
    // A home without a documents folder, as on a bare system: home itself.
    EXPECT_EQ(DefaultSaveFilePath(Folder("missing"), {Folder("no-documents"), Folder("home")}),
              Folder("home") + "/savefile.qvf");
    // Nowhere to write at all: nowhere better than the program's own.
    EXPECT_EQ(DefaultSaveFilePath(Folder("missing"), {"", Folder("gone")}),
              Folder("missing") + "/savefile.qvf");
}

TEST_F(DefaultSaveFilePathTest, ASystemFolderTheUserMayNotWriteFallsBack) {
    fs::create_directory(root / "system");
    fs::permissions(root / "system", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    std::string path;
    {
        UnprivilegedUser user;
        ASSERT_TRUE(user.holds());
        EXPECT_FALSE(IsWritableFolder(Folder("system")));
        path = DefaultSaveFilePath(Folder("system"), Fallbacks());
    }
    EXPECT_EQ(path, Documents() + "/savefile.qvf");
}

} // namespace
} // namespace quervale
