// SPDX-License-Identifier: GPL-3.0-or-later
// Writing through QSaveFile, refusing what is not a regular file.
#include "platform/SavedBytes.h"

#include <QFileInfo>
#include <QSaveFile>

namespace quervale {

namespace {

// Unbuffered, a short write is followed by one that fails and says why; buffered, Qt 6.4 loses
// the reason, and its commit flushes the rest of the buffer without looking at the result.
bool WriteAll(QSaveFile& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

Status SaveBytes(const std::string& path, const QByteArray& bytes, const std::string& what) {
    // QSaveFile would put a file in place of a FIFO or a device, and root may do that even in
    // /dev.
    QFileInfo existing(QString::fromStdString(path));
    if (existing.isDir())
        return Error{"it is a folder, not a file"};
    if (existing.exists() && !existing.isFile())
        return Error{"it is not a regular file"};
    // Without a commit the destructor removes what was written.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, bytes) ||
        !file.commit())
        return Error{"cannot write " + what + ": " + file.errorString().toStdString()};
    return Done{};
}

} // namespace quervale
