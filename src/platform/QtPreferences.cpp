// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences under the organisation and application names set at start.
#include "platform/QtPreferences.h"

#include <QSettings>
#include <QStringList>

namespace quervale {

namespace {

const QString kRecentFiles = QStringLiteral("recentFiles");
const QString kMemberForces = QStringLiteral("view/memberForces");

} // namespace

std::vector<std::string> QtPreferences::RecentFiles() const {
    std::vector<std::string> files;
    for (const QString& file : QSettings().value(kRecentFiles).toStringList())
        files.push_back(file.toStdString());
    return files;
}

void QtPreferences::SetRecentFiles(const std::vector<std::string>& files) {
    QStringList list;
    for (const std::string& file : files)
        list << QString::fromStdString(file);
    QSettings().setValue(kRecentFiles, list);
}

bool QtPreferences::MemberForcesShown() const {
    return QSettings().value(kMemberForces, true).toBool();
}

void QtPreferences::SetMemberForcesShown(bool shown) {
    QSettings().setValue(kMemberForces, shown);
}

} // namespace quervale
