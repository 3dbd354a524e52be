// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of every file: the longest names, paths as the kernel resolves them, a write
// killed half way, and the temporaries it leaves, which the next write or start removes while a
// second instance's write in progress and everyone else's files stay.
#include "io/AtomicWrite.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quervale {
namespace {

namespace fs = std::filesystem;

constexpr int kKilled = 42; // the exit status of a write the seam stopped

// Runs the body in a child process and returns its exit status, so that a write can be stopped
// dead as a kill -9 or a power cut would stop it: no destructor runs, no temporary is removed.
int InChild(const std::function<void()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CallName(int fd) {
    struct stat info {};
    ::fstat(fd, &info);
    return S_ISDIR(info.st_mode) ? "fsync folder" : "fsync file";
}

// Ends the process at the call named.
class KillingCalls : public FileCalls {
public:
    explicit KillingCalls(std::string at) : at_(std::move(at)) {}
    int Fsync(int fd) override {
        if (CallName(fd) == at_)
            ::_exit(kKilled);
        return FileCalls::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        if (at_ == "rename")
            ::_exit(kKilled);
        return FileCalls::Rename(from, to);
    }

private:
    std::string at_;
};

// Stops at the file's sync until told to go on, as a slow disk would hold a second instance's
// write half done.
class PausingCalls : public FileCalls {
public:
    PausingCalls(int paused, int resume) : paused_(paused), resume_(resume) {}
    int Fsync(int fd) override {
        if (CallName(fd) == "fsync file") {
            char signal = 'p';
            if (::write(paused_, &signal, 1) != 1 || ::read(resume_, &signal, 1) != 1)
                ::_exit(1);
        }
        return FileCalls::Fsync(fd);
    }

private:
    int paused_;
    int resume_;
};

class AtomicWriteTest : public TempFolder {
protected:
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const std::string& name : Names(folder))
            if (name.starts_with(".quervale-"))
                found.push_back(name);
        return found;
    }
};

// The file system allows 255 bytes; a temporary named after the target would not fit beside it.
TEST_F(AtomicWriteTest, TheLongestNamesAreWrittenAndReplaced) {
    for (std::size_t length : {248u, 255u}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string name = std::string(length - 4, 'n') + ".qvf";
        fs::path path = folder / name;
        for (const char* bytes : {"first", "second"}) {
            Status written = WriteAtomically(path.string(), bytes);
            ASSERT_TRUE(written) << length << ": " << written.error();
            EXPECT_EQ(Contents(path), bytes) << length;
            EXPECT_EQ(Names(folder), std::vector<std::string>{name}) << length;
        }
    }
}

// "L/../m.qvf" with L a link to a folder is m.qvf beside the folder L leads to, not beside L.
TEST_F(AtomicWriteTest, ThePathIsResolvedAsTheKernelResolvesIt) {
    struct Case {
        const char* path;
        const char* written; // where the bytes must land
    };
    const Case cases[] = {
        {"L/../m.qvf", "real/m.qvf"},
        {"L/../link.qvf", "real/m.qvf"}, // a link read there, beside its own folder
        {"L/../sub/x.qvf", "real/sub/x.qvf"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder / "real" / "sub");
        fs::create_directory_symlink("real/sub", folder / "L");
        fs::create_symlink("m.qvf", folder / "real" / "link.qvf");
        ASSERT_TRUE(WriteAtomically((folder / c.path).string(), "new")) << c.path;
        EXPECT_EQ(Contents(folder / c.written), "new") << c.path;
        EXPECT_FALSE(fs::exists(folder / "m.qvf")) << c.path;
        EXPECT_FALSE(fs::exists(folder / "x.qvf")) << c.path;
        EXPECT_TRUE(fs::is_symlink(folder / "real" / "link.qvf")) << c.path;
    }
}

// Until the rename the old file is whole; after it the new one is. A kill leaves at most the
// temporary, which is not the file.
TEST_F(AtomicWriteTest, AWriteKilledHalfWayLeavesAWholeFile) {
    struct Case {
        const char* killedAt;
        const char* file;
        std::size_t temporaries;
    };
    const Case cases[] = {
        {"fsync file", "old contents", 1},
        {"rename", "old contents", 1},
        {"fsync folder", "new contents", 0},
    };
    fs::path path = folder / "bridge.qvf";
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(path, "old contents");
        int status = InChild([&] {
            KillingCalls calls(c.killedAt);
            (void)WriteAtomically(path.string(), "new contents", calls);
        });
        ASSERT_EQ(status, kKilled) << c.killedAt;
        EXPECT_EQ(Contents(path), c.file) << c.killedAt;
        EXPECT_EQ(Temporaries().size(), c.temporaries) << c.killedAt;
    }
}

// What a killed write left goes at the next write into the folder or the next start, and
// nothing else does: not files of names like it, not another user's, not links or folders.
TEST_F(AtomicWriteTest, TheNextWriteOrStartRemovesOnlyOurOwnStaleTemporaries) {
    const std::vector<std::string> foreign = {".quervale-AbCdEf",     ".quervale-AbCdE.tmp",
                                              ".quervale-AbC-Ef.tmp", "quervale-AbCdEf.tmp",
                                              ".bridge.qvf.AbCdEf",   ".quervale-AbCdEf.tmp~",
                                              ".quervale-Folder.tmp", ".quervale-Linked.tmp"};
    fs::path path = folder / "bridge.qvf";
    struct Case {
        const char* what;
        std::function<void()> next;
        std::vector<std::string> made; // the files the next run writes
    };
    const Case cases[] = {
        {"a write of another file",
         [&] { ASSERT_TRUE(WriteAtomically((folder / "other.csv").string(), "a,b\r\n")); },
         {"other.csv"}},
        {"a start", [&] { RemoveStaleTemporaries(path.string()); }, {}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(path, "old contents");
        for (std::size_t i = 0; i < foreign.size() - 2; ++i)
            Write(folder / foreign[i], "not ours");
        fs::create_directory(folder / ".quervale-Folder.tmp");
        fs::create_symlink("bridge.qvf", folder / ".quervale-Linked.tmp");
        std::vector<std::string> kept = foreign;
        if (::geteuid() == 0) {
            Write(folder / ".quervale-Nobody.tmp", "another user's");
            ASSERT_EQ(::chown((folder / ".quervale-Nobody.tmp").c_str(), 65534, 65534), 0);
            kept.push_back(".quervale-Nobody.tmp");
        }
        ASSERT_EQ(InChild([&] {
                      KillingCalls calls("rename");
                      (void)WriteAtomically(path.string(), "new contents", calls);
                  }),
                  kKilled);
        std::vector<std::string> before = Names(folder);
        ASSERT_EQ(before.size(), kept.size() + 2) << c.what; // the file and the stale temporary

        c.next();

        kept.push_back("bridge.qvf");
        kept.insert(kept.end(), c.made.begin(), c.made.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(Names(folder), kept) << c.what;
        EXPECT_EQ(Contents(path), "old contents") << c.what;
    }
}

// Two instances of the program in one folder: one's cleaning must not take the temporary the
// other is still writing, which then finishes as if alone.
TEST_F(AtomicWriteTest, AnotherInstancesWriteInProgressIsLeftAlone) {
    fs::path path = folder / "bridge.qvf";
    Write(path, "old contents");
    int paused[2];
    int resume[2];
    ASSERT_EQ(::pipe(paused), 0);
    ASSERT_EQ(::pipe(resume), 0);
    pid_t other = ::fork();
    if (other == 0) {
        PausingCalls calls(paused[1], resume[0]);
        ::_exit(WriteAtomically(path.string(), "the other's contents", calls) ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(paused[0], &signal, 1), 1);
    std::vector<std::string> writing = Temporaries();
    ASSERT_EQ(writing.size(), 1u);

    RemoveStaleTemporaries(path.string());
    ASSERT_TRUE(WriteAtomically((folder / "mine.qvf").string(), "my contents"));
    EXPECT_EQ(Temporaries(), writing);

    ASSERT_EQ(::write(resume[1], &signal, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Contents(path), "the other's contents");
    EXPECT_EQ(Contents(folder / "mine.qvf"), "my contents");
    EXPECT_TRUE(Temporaries().empty());
    for (int fd : {paused[0], paused[1], resume[0], resume[1]})
        ::close(fd);
}

} // namespace
} // namespace quervale
