// Save-file text and its atomic write.
#include "io/SaveFileWriter.h"

#include "model/NumberText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace quervale {

namespace {

void Line(std::string& out, std::string_view value) {
    out += value;
    out += "\r\n";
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

// The permissions a newly created file would get, or those of the file being replaced.
mode_t ModeFor(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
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
    if (path.empty())
        return Failure("the path is empty");
    std::filesystem::path target(path);
    if (!target.has_filename())
        return Failure("the path names a folder, not a file");
    std::filesystem::path folder = target.parent_path();
    std::string hidden = ".";
    hidden.append(target.filename().string()).append(".XXXXXX");
    std::string pattern = (folder.empty() ? std::filesystem::path(".") : folder) / hidden;

    std::string text = SaveFileText(model);
    mode_t mode = ModeFor(path);
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return ErrnoFailure();
    const std::string& temporary = pattern;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = savedErrno;
        return ErrnoFailure();
    }
    return Done{};
}

} // namespace quervale
