// SPDX-License-Identifier: GPL-3.0-or-later
// A locked temporary beside the target, synced and renamed over it; stale temporaries removed.
#include "io/AtomicWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quervale {

namespace {

namespace fs = std::filesystem;

// Short, so that a target with the longest name a folder allows still has a temporary beside
// it; the same for every target, so that what a killed write left is told from anyone else's
// files by its name alone.
constexpr std::string_view kTemporaryPrefix = ".quervale-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandom = 6; // the XXXXXX that mkostemps fills
// Another instance's cleaning can take a temporary between its creation and its lock; each
// attempt has a new name, so this many cannot all be taken but by design.
constexpr int kTemporaryAttempts = 8;
constexpr int kMaxLinkHops = 40; // as the kernel allows in one path

constexpr const char* kFolderRefusal = "it is a folder, not a file";
constexpr const char* kLoopRefusal = "the path goes round a loop of symbolic links";

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryRandom + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return false;
    std::string_view random = name.substr(kTemporaryPrefix.size(), kTemporaryRandom);
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

Status Failure(const std::string& reason) {
    return Error{reason};
}
// One wording per reason, whichever call met it: the file's permissions or its owner stand in
// the way whether the system said EACCES or, for a change of owner or an immutable file, EPERM.
Status ErrnoFailure(int error = errno) {
    switch (error) {
    case EACCES:
    case EPERM:
        return Failure("permission denied");
    case ELOOP:
        return Failure(kLoopRefusal);
    default:
        return Failure(std::strerror(error));
    }
}

// The permissions a newly created file gets.
mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Closes the descriptor when it goes out of scope, for the paths that give up early.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, where a failing close means the data may not have been written.
    bool Close() { return ::close(Release()) == 0; }
    // Hands the descriptor on, to be closed by its new keeper.
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file a write at path replaces: the end of its chain of symbolic links, so that the link
// stays a link and the file it names gets the new bytes. A path that names nothing yet is
// itself the file to create. Only the links are followed: the kernel resolves the rest.
Result<fs::path> FinalTarget(const std::string& path) {
    fs::path current(path);
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        if (hops == kMaxLinkHops)
            return Error{kLoopRefusal};
        std::error_code error;
        fs::path link = fs::read_symlink(current, error);
        if (error)
            return Error{error.message()};
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
}

// Why the file at the target may not be replaced, if it exists.
std::optional<std::string> ReplacingRefusalOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return kFolderRefusal;
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    return std::nullopt;
}

// Removes the named temporary if it is the user's own regular file and no write holds its
// lock. It is looked at before it is opened, since opening a device can have effects of its
// own, and again after, since the name may have changed hands in between.
void RemoveIfStale(int folder, const std::string& name) {
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
        return;
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int opened = ::openat(folder, name.c_str(), O_RDONLY | kFlags);
    // A write takes the permissions of the file it replaces, which may forbid reading.
    if (opened < 0 && errno == EACCES)
        opened = ::openat(folder, name.c_str(), O_WRONLY | kFlags);
    Descriptor fd(opened);
    struct stat held {};
    if (!fd.valid() || ::fstat(fd.get(), &held) != 0 || !SameFile(held, named) ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
        ::unlinkat(folder, name.c_str(), 0);
}

void RemoveStaleIn(int folder) {
    int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR* entries = ::fdopendir(listed);
    if (entries == nullptr) {
        ::close(listed);
        return;
    }
    // Gathered first: what a folder lists after one of its names is removed is not defined.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries)) {
        if (IsTemporaryName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    for (const std::string& name : names)
        RemoveIfStale(folder, name);
}

// A new temporary in the folder, locked for as long as its descriptor is open, so that another
// instance's cleaning leaves it alone; its path goes to `path`. Returns -1 with errno set when
// none can be made. On a file system without locks the write goes ahead unlocked.
int CreateTemporary(const fs::path& folder, std::string& path) {
    std::string pattern;
    pattern.append(kTemporaryPrefix).append(kTemporaryRandom, 'X').append(kTemporarySuffix);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        path = (folder / pattern).string();
        Descriptor fd(
            ::mkostemps(path.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC));
        if (!fd.valid())
            return -1;
        // A cleaning that took it first removes it, or has removed it already; the name may
        // even be another's by now.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd.get(), &held) != 0)
            return -1;
        if (::stat(path.c_str(), &named) != 0 || !SameFile(held, named))
            continue;
        return fd.Release();
    }
    errno = EBUSY;
    return -1;
}

// Gives the new file the old one's owner, group and permissions, so that whoever could read or
// write the old file can do the same with the new one. Only a user who could open the old file
// for writing may replace it: a read-only file stays as it is, whoever owns the folder.
Status TakeOverOldFile(int temporary, const std::string& target) {
    Descriptor old(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!old.valid())
        return ErrnoFailure();
    struct stat info {};
    if (::fstat(old.get(), &info) != 0)
        return ErrnoFailure();
    if (std::optional<std::string> refusal = ReplacingRefusalOf(info))
        return Failure(*refusal);
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits, which the
    // permissions then set again. Only root may give a file to another user; anyone else is
    // refused rather than left owning another user's file.
    if (::fchown(temporary, info.st_uid, info.st_gid) != 0)
        return ErrnoFailure();
    if (::fchmod(temporary, info.st_mode & 07777) != 0)
        return ErrnoFailure();
    return Done{};
}

Status FillTemporary(int temporary, const std::string& target, bool replacing,
                     std::string_view bytes, FileCalls& calls) {
    if (replacing) {
        Status taken = TakeOverOldFile(temporary, target);
        if (!taken)
            return taken;
    } else if (::fchmod(temporary, NewFileMode()) != 0) {
        return ErrnoFailure();
    }
    if (!WriteAll(temporary, bytes) || calls.Fsync(temporary) != 0)
        return ErrnoFailure();
    return Done{};
}

} // namespace

Status WriteAtomically(const std::string& path, std::string_view bytes) {
    FileCalls real;
    return WriteAtomically(path, bytes, real);
}

Status WriteAtomically(const std::string& path, std::string_view bytes, FileCalls& calls) {
    if (path.empty())
        return Failure("the path is empty");
    Result<fs::path> resolved = FinalTarget(path);
    if (!resolved)
        return Error{resolved.error()};
    const fs::path& target = resolved.value();
    if (!target.has_filename())
        return Failure(kFolderRefusal);
    struct stat existing {};
    bool replacing = ::lstat(target.c_str(), &existing) == 0;
    if (replacing) {
        if (std::optional<std::string> refusal = ReplacingRefusalOf(existing))
            return Failure(*refusal);
    }
    fs::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // Opened first: the rename is only on disk once the folder is synced, and a folder that
    // cannot be opened is found before anything has changed.
    Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid())
        return ErrnoFailure();
    RemoveStaleIn(folderFd.get());

    std::string temporary;
    Descriptor fd(CreateTemporary(folder, temporary));
    if (!fd.valid())
        return ErrnoFailure();
    Status written = FillTemporary(fd.get(), target.string(), replacing, bytes, calls);
    if (written && calls.Rename(temporary.c_str(), target.c_str()) != 0)
        written = ErrnoFailure();
    if (!written) {
        ::unlink(temporary.c_str());
        return written;
    }
    // Closed only once renamed: the lock keeps other instances' cleaning away until then.
    if (!fd.Close())
        return ErrnoFailure();
    if (calls.Fsync(folderFd.get()) != 0)
        return ErrnoFailure();
    return Done{};
}

void RemoveStaleTemporaries(const std::string& file) {
    Result<fs::path> resolved = FinalTarget(file);
    if (!resolved)
        return;
    fs::path folder = resolved.value().parent_path();
    Descriptor folderFd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.valid())
        RemoveStaleIn(folderFd.get());
}

} // namespace quervale
