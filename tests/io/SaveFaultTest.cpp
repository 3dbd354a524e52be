// SPDX-License-Identifier: GPL-3.0-or-later
// Saving where the path is no plain file of the user's: links, read-only files, other users'
// files, FIFOs and devices; and the order of the calls that make a save survive a crash.
#include "../support/TempFolder.h"
#include "../support/UnprivilegedUser.h"
#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace quervale {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNobodyGroup = 65534;

Model SmallModel() {
    Model model;
    EXPECT_TRUE(model.truss.Add(Node{0, 0}));
    EXPECT_TRUE(model.truss.Add(Node{4, 0}));
    EXPECT_TRUE(model.truss.Add(Member{0, {0, 0}, {4, 0}, 0}));
    return model;
}

class SaveFaultTest : public TempFolder {
protected:
    static struct stat Stat(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info;
    }
    const std::string saved = SaveFileText(SmallModel());
};

TEST_F(SaveFaultTest, ThroughALinkTheLinkStaysAndItsFileIsReplaced) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links; // name, what it points to
        const char* file;                                       // where the text must land
    };
    const Case cases[] = {
        {"link beside its file", {{"link.qvf", "real.qvf"}}, "real.qvf"},
        {"link into a subfolder", {{"link.qvf", "sub/real.qvf"}}, "sub/real.qvf"},
        {"link out of a subfolder", {{"sub/link.qvf", "../real.qvf"}}, "real.qvf"},
        {"chain of links",
         {{"link.qvf", "sub/middle.qvf"}, {"sub/middle.qvf", "real.qvf"}},
         "sub/real.qvf"},
        {"link to a file not yet there", {{"link.qvf", "new.qvf"}}, "new.qvf"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        Write(folder / "real.qvf", "old");
        Write(folder / "sub/real.qvf", "old");
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, folder / name);
        ASSERT_TRUE(WriteSaveFile(SmallModel(), (folder / c.links.front().first).string()))
            << c.what;
        for (const auto& [name, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder / name)) << c.what << ": " << name;
            EXPECT_EQ(fs::read_symlink(folder / name), target) << c.what;
        }
        EXPECT_EQ(Contents(folder / c.file), saved) << c.what;
        for (const char* old : {"real.qvf", "sub/real.qvf"}) {
            if (folder / old != folder / c.file) {
                EXPECT_EQ(Contents(folder / old), "old") << c.what << ": " << old;
            }
        }
        for (const fs::path& where : {folder, folder / "sub"})
            for (const std::string& name : Names(where))
                EXPECT_NE(name.front(), '.') << c.what << ": a temporary left in " << where;
    }
}

// Whether the loop is at the file or in the folders on its way, the links stay as they were.
TEST_F(SaveFaultTest, ALoopOfLinksIsRefused) {
    fs::create_symlink("b.qvf", folder / "a.qvf");
    fs::create_symlink("a.qvf", folder / "b.qvf");
    fs::create_symlink("round", folder / "round");
    for (const char* name : {"a.qvf", "round/c.qvf"}) {
        Status written = WriteSaveFile(SmallModel(), (folder / name).string());
        ASSERT_FALSE(written) << name;
        EXPECT_EQ(written.error(), "the path goes round a loop of symbolic links") << name;
    }
    EXPECT_EQ(fs::read_symlink(folder / "a.qvf"), "b.qvf");
    EXPECT_EQ(fs::read_symlink(folder / "b.qvf"), "a.qvf");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.qvf", "b.qvf", "round"}));
}

// Whatever sits at the path that is not a file stays as it was, and nothing is left beside it.
TEST_F(SaveFaultTest, OnlyARegularFileIsReplaced) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make; // false: this system cannot make it
        std::string error;
    };
    const Case cases[] = {
        {"FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0666) == 0; },
         "it is not a regular file"},
        {"link to a FIFO",
         [](const fs::path& p) {
             fs::create_symlink(p.filename().string() + ".fifo", p);
             return ::mkfifo((p.string() + ".fifo").c_str(), 0666) == 0;
         },
         "it is not a regular file"},
        {"socket",
         [](const fs::path& p) {
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             p.string().copy(address.sun_path, sizeof address.sun_path - 1);
             bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         },
         "it is not a regular file"},
        // The null device's numbers: as root, replacing it would break the whole system.
        {"device",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "it is not a regular file"},
        {"folder", [](const fs::path& p) { return fs::create_directory(p); },
         "it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::path path = folder / "s.qvf"; // short: a socket's name has little room
        if (!c.make(path)) {
            EXPECT_EQ(errno, EPERM) << c.what;
            continue;
        }
        std::vector<std::string> before = Names(folder);
        struct stat old = Stat(path);
        Status written = WriteSaveFile(SmallModel(), path.string());
        ASSERT_FALSE(written) << c.what;
        EXPECT_EQ(written.error(), c.error) << c.what;
        struct stat now = Stat(path);
        EXPECT_EQ(now.st_ino, old.st_ino) << c.what;
        EXPECT_EQ(now.st_mode, old.st_mode) << c.what;
        EXPECT_EQ(Names(folder), before) << c.what;
    }
}

// The folder is the user's, so the file could be replaced; but the user made it read-only, and
// a save must not undo that.
TEST_F(SaveFaultTest, AReadOnlyFileIsRefusedToItsOwner) {
    fs::permissions(folder, fs::perms::all);
    fs::path path = folder / "bridge.qvf";
    Status written = Done{};
    {
        UnprivilegedUser user;
        ASSERT_TRUE(user.holds());
        Write(path, "old contents");
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        written = WriteSaveFile(SmallModel(), path.string());
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "permission denied");
    EXPECT_EQ(Contents(path), "old contents");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0444u);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"bridge.qvf"});
}

// Root saving another user's private file: the file stays that user's, who can still read it.
TEST_F(SaveFaultTest, TheOwnerGroupAndPermissionsStay) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    fs::path path = folder / "bridge.qvf";
    Write(path, "old contents");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobodyGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0); // set-group-ID survives the change of owner
    fs::permissions(folder, fs::perms::all);

    ASSERT_TRUE(WriteSaveFile(SmallModel(), path.string()));
    struct stat info = Stat(path);
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobodyGroup);
    EXPECT_EQ(info.st_mode & 07777, 02640u);
    UnprivilegedUser user;
    ASSERT_TRUE(user.holds());
    Result<Model> read = ReadSaveFile(path.string());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().truss.memberCount(), 1);
}

// An ordinary user who may write another user's file still may not make it their own.
TEST_F(SaveFaultTest, AnotherUsersFileIsRefusedToAnOrdinaryUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user, which only root can arrange";
    fs::path path = folder / "bridge.qvf";
    Write(path, "old contents");
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
    fs::permissions(folder, fs::perms::all);
    Status written = Done{};
    {
        UnprivilegedUser user;
        ASSERT_TRUE(user.holds());
        written = WriteSaveFile(SmallModel(), path.string());
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "permission denied");
    EXPECT_EQ(Contents(path), "old contents");
    EXPECT_EQ(Stat(path).st_uid, 0u);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"bridge.qvf"});
}

// Watches the calls of a save: what each fsync synced and where the rename stood among them;
// fails the call named, as a full or failing disk would.
class WatchedCalls : public FileCalls {
public:
    explicit WatchedCalls(std::string failing = "") : failing_(std::move(failing)) {}

    int Fsync(int fd) override {
        struct stat info {};
        EXPECT_EQ(::fstat(fd, &info), 0);
        std::string call = S_ISDIR(info.st_mode) ? "fsync folder" : "fsync file";
        if (S_ISDIR(info.st_mode))
            syncedFolder = info.st_ino;
        return Record(call, [&] { return FileCalls::Fsync(fd); });
    }
    int Rename(const char* from, const char* to) override {
        return Record("rename", [&] { return FileCalls::Rename(from, to); });
    }

    std::vector<std::string> calls;
    ino_t syncedFolder = 0;

private:
    template <class Call> int Record(const std::string& call, Call real) {
        calls.push_back(call);
        if (call == failing_) {
            errno = EIO;
            return -1;
        }
        return real();
    }
    std::string failing_;
};

TEST_F(SaveFaultTest, TheFolderIsSyncedAfterTheRename) {
    fs::create_directory(folder / "sub");
    fs::path path = folder / "sub" / "bridge.qvf";
    Write(path, "old contents");
    WatchedCalls calls;
    ASSERT_TRUE(WriteSaveFile(SmallModel(), path.string(), calls));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"fsync file", "rename", "fsync folder"}));
    EXPECT_EQ(calls.syncedFolder, Stat(folder / "sub").st_ino);
    EXPECT_EQ(Contents(path), saved);
}

TEST_F(SaveFaultTest, AFailingSyncOrRenameKeepsTheOldFile) {
    struct Case {
        const char* failing;
        const char* file; // what the file holds afterwards
    };
    // Once renamed, the new file is in place; the failed folder sync is still reported, since
    // the save may not survive a crash.
    const Case cases[] = {
        {"fsync file", "old contents"},
        {"rename", "old contents"},
        {"fsync folder", nullptr},
    };
    fs::path path = folder / "bridge.qvf";
    for (const Case& c : cases) {
        Write(path, "old contents");
        WatchedCalls calls(c.failing);
        Status written = WriteSaveFile(SmallModel(), path.string(), calls);
        ASSERT_FALSE(written) << c.failing;
        EXPECT_EQ(written.error(), "Input/output error") << c.failing;
        EXPECT_EQ(Contents(path), c.file ? c.file : saved) << c.failing;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"bridge.qvf"}) << c.failing;
    }
}

} // namespace
} // namespace quervale
