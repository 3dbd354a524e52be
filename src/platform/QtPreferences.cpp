// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences under the organisation and application names set at start.
#include "platform/QtPreferences.h"

#include <QSettings>
#include <QStringList>
#include <QVariantList>

#include <climits>
#include <optional>

namespace quervale {

namespace {

const QString kRecentFiles = QStringLiteral("recentFiles");
const QString kMemberForces = QStringLiteral("view/memberForces");

// The settings as far as they could be read: a file that cannot be read or understood is
// ignored, never a reason not to start.
bool Readable(const QSettings& settings) {
    if (settings.status() == QSettings::NoError)
        return true;
    qWarning("Quervale: the settings in %s cannot be read and are ignored",
             qUtf8Printable(settings.fileName()));
    return false;
}

// The bytes of a stored path: text for a name in UTF-8, bytes for any other, as written below.
std::optional<std::string> PathBytes(const QVariant& entry) {
    QByteArray bytes;
    if (entry.typeId() == QMetaType::QString)
        bytes = entry.toString().toUtf8();
    else if (entry.typeId() == QMetaType::QByteArray)
        bytes = entry.toByteArray();
    else
        return std::nullopt;
    if (bytes.contains('\0') || bytes.size() > PATH_MAX)
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace

std::vector<std::string> QtPreferences::RecentFiles(std::size_t most) const {
    QSettings settings;
    if (!Readable(settings))
        return {};
    QVariant stored = settings.value(kRecentFiles);
    std::vector<std::string> files;
    // Cut to the first entries before anything else, however many are stored.
    auto take = [&](qsizetype count, const auto& entry) {
        for (qsizetype i = 0; i < count && static_cast<std::size_t>(i) < most; ++i) {
            if (std::optional<std::string> path = PathBytes(entry(i)))
                files.push_back(std::move(*path));
            else
                qWarning("Quervale: recent file %lld in the settings is no path and is ignored",
                         static_cast<long long>(i + 1));
        }
    };
    // A list of one is stored as its one entry, and an empty list as nothing.
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        take(1, [&](qsizetype) { return stored; });
        break;
    case QMetaType::QStringList: {
        QStringList list = stored.toStringList();
        take(list.size(), [&](qsizetype i) { return QVariant(list[i]); });
        break;
    }
    case QMetaType::QVariantList: {
        QVariantList list = stored.toList();
        take(list.size(), [&](qsizetype i) { return list[i]; });
        break;
    }
    default:
        qWarning("Quervale: the recent files in the settings are not a list and are ignored");
        break;
    }
    return files;
}

void QtPreferences::SetRecentFiles(const std::vector<std::string>& files) {
    QVariantList list;
    for (const std::string& file : files) {
        QByteArray bytes = QByteArray::fromStdString(file);
        QString text = QString::fromUtf8(bytes);
        // A name that is not UTF-8 would lose its bytes as text; it is kept as bytes.
        if (text.toUtf8() == bytes)
            list << text;
        else
            list << bytes;
    }
    QSettings().setValue(kRecentFiles, list);
}

bool QtPreferences::MemberForcesShown() const {
    QSettings settings;
    if (!Readable(settings))
        return true;
    QVariant stored = settings.value(kMemberForces, true);
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    // Read back from the file, a bool is its word.
    QString word = stored.toString();
    if (stored.typeId() == QMetaType::QString && (word == "true" || word == "false"))
        return word == "true";
    qWarning("Quervale: view/memberForces in the settings is neither true nor false and is "
             "ignored");
    return true;
}

void QtPreferences::SetMemberForcesShown(bool shown) {
    QSettings().setValue(kMemberForces, shown);
}

} // namespace quervale
