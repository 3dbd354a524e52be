// SPDX-License-Identifier: GPL-3.0-or-later
// Save-file text and its atomic write.
#include "io/SaveFileWriter.h"

#include "model/LineEnd.h"
#include "model/NumberText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quervale {

namespace {

void Line(std::string& out, std::string_view value) {
    out += value;
    out += kLineEnd;
}

void Number(std::string& out, double value) {
    Line(out, GeneralNumberText(value));
}
void Count(std::string& out, int value) {
    Line(out, GeneralNumberText(value));
}

Status Failure(const std::string& reason) {
    return Error{reason};
}
Status ErrnoFailure() {
    return Failure(std::strerror(errno));
}
// The file's permissions or its owner stand in the way: one plain reason for the user, whether
// the system said EACCES or, for a change of owner or an immutable file, EPERM.
Status DeniedOrErrnoFailure() {
    return errno == EACCES || errno == EPERM ? Failure("permission denied") : ErrnoFailure();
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
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

constexpr int kMaxLinkHops = 40; // as the kernel allows in one path

// The file a save at path replaces: the end of its chain of symbolic links, so that the link
// stays a link and the file it names gets the new text. A path that names nothing yet is
// itself the file to create.
Result<std::filesystem::path> FinalTarget(const std::string& path) {
    std::filesystem::path current(path);
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        if (hops == kMaxLinkHops)
            return Error{std::strerror(ELOOP)};
        std::error_code error;
        std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error)
            return Error{error.message()};
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
}

// Why the file at the target may not be replaced, if it exists.
std::optional<std::string> RefusalOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return "the path names a folder, not a file";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    return std::nullopt;
}

// Gives the new file the old one's owner, group and permissions, so that whoever could read or
// write the old file can do the same with the new one. Only a user who could open the old file
// for writing may replace it: a read-only file stays as it is, whoever owns the folder.
Status TakeOverOldFile(int temporary, const std::string& target) {
    Descriptor old(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!old.valid())
        return DeniedOrErrnoFailure();
    struct stat info {};
    if (::fstat(old.get(), &info) != 0)
        return ErrnoFailure();
    if (std::optional<std::string> refusal = RefusalOf(info))
        return Failure(*refusal);
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits, which the
    // permissions then set again. Only root may give a file to another user; anyone else is
    // refused rather than left owning another user's file.
    if (::fchown(temporary, info.st_uid, info.st_gid) != 0)
        return DeniedOrErrnoFailure();
    if (::fchmod(temporary, info.st_mode & 07777) != 0)
        return ErrnoFailure();
    return Done{};
}

Status FillTemporary(int temporary, const std::string& target, bool replacing,
                     std::string_view text, FileCalls& calls) {
    if (replacing) {
        Status taken = TakeOverOldFile(temporary, target);
        if (!taken)
            return taken;
    } else if (::fchmod(temporary, NewFileMode()) != 0) {
        return ErrnoFailure();
    }
    if (!WriteAll(temporary, text) || calls.Fsync(temporary) != 0)
        return ErrnoFailure();
    return Done{};
}

} // namespace

std::string SaveFileText(const Model& model) {
    const Truss& truss = model.truss;
    std::string out;
    out.reserve(64 + 24 * (2 * truss.nodeCount() + 6 * truss.memberCount() +
                           4 * truss.forceCount() + 6 * truss.supportCount()));
    // A scale text the program refused would read back as the default scale, not the one in
    // force, so the file gets the scale itself.
    Line(out, model.view.scaleAccepted() ? model.view.scaleText()
                                         : GeneralNumberText(model.view.scale()));
    Number(out, model.view.originX());
    Number(out, model.view.originY());
    Count(out, truss.nodeCount());
    Count(out, truss.memberCount());
    Count(out, truss.forceCount());
    Count(out, truss.supportCount());
    Count(out, truss.reactionLabelCount());
    for (int i = 1; i <= truss.nodeCount(); ++i) {
        const Node& n = truss.node(i);
        Number(out, n.X);
        Number(out, n.Y);
    }
    for (int i = 1; i <= truss.memberCount(); ++i) {
        const Member& m = truss.member(i);
        Number(out, m.Reserved);
        Number(out, m.End1.X);
        Number(out, m.End1.Y);
        Number(out, m.End2.X);
        Number(out, m.End2.Y);
        Number(out, m.Thrust);
    }
    for (int i = 1; i <= truss.forceCount(); ++i) {
        const Force& f = truss.force(i);
        Number(out, f.Angle);
        Number(out, f.Magnitude);
        Number(out, f.X);
        Number(out, f.Y);
    }
    for (int i = 1; i <= truss.supportCount(); ++i) {
        const Support& s = truss.support(i);
        Line(out, KindWord(s));
        Number(out, s.H);
        Number(out, s.V);
        Line(out, s.Solved ? "True" : "False");
        Number(out, s.X);
        Number(out, s.Y);
    }
    return out;
}

Status WriteSaveFile(const Model& model, const std::string& path) {
    FileCalls real;
    return WriteSaveFile(model, path, real);
}

Status WriteSaveFile(const Model& model, const std::string& path, FileCalls& calls) {
    if (path.empty())
        return Failure("the path is empty");
    Result<std::filesystem::path> resolved = FinalTarget(path);
    if (!resolved)
        return Error{resolved.error()};
    const std::filesystem::path& target = resolved.value();
    if (!target.has_filename())
        return Failure("the path names a folder, not a file");
    struct stat existing {};
    bool replacing = ::lstat(target.c_str(), &existing) == 0;
    if (replacing) {
        if (std::optional<std::string> refusal = RefusalOf(existing))
            return Failure(*refusal);
    }
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // Opened first: the rename is only on disk once the folder is synced, and a folder that
    // cannot be opened is found before anything has changed.
    Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid())
        return ErrnoFailure();

    // Appended rather than added up: GCC 12 warns wrongly of overlap in "." + name + ....
    std::string hidden = ".";
    hidden.append(target.filename().string()).append(".XXXXXX");
    std::string temporary = (folder / hidden).string();
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid())
        return ErrnoFailure();
    Status filled = FillTemporary(fd.get(), target.string(), replacing, SaveFileText(model), calls);
    if (filled && !fd.Close())
        filled = ErrnoFailure();
    if (filled && calls.Rename(temporary.c_str(), target.c_str()) != 0)
        filled = ErrnoFailure();
    if (!filled) {
        ::unlink(temporary.c_str());
        return filled;
    }
    if (calls.Fsync(folderFd.get()) != 0)
        return ErrnoFailure();
    return Done{};
}

} // namespace quervale
