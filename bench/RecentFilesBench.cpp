// SPDX-License-Identifier: GPL-3.0-or-later
// The recent files at start, read from settings that hold 100,000 entries, as a list grown by
// hand or by another program would: start-up must stay well under a second whatever they hold.
#include "editing/RecentFiles.h"
#include "platform/QtPreferences.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace quervale {
namespace {

constexpr int kStoredEntries = 100'000;

// Settings of their own in a temporary folder, so that the user's stay as they are.
struct HugeRecentList {
    explicit HugeRecentList(bool distinct) {
        QCoreApplication::setOrganizationName(QStringLiteral("QuervaleBench"));
        QCoreApplication::setApplicationName(QStringLiteral("recent"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QStringList files;
        files.reserve(kStoredEntries);
        for (int i = 0; i < kStoredEntries; ++i)
            files << QStringLiteral("/home/ann/models/bridge-%1.qvf").arg(distinct ? i : i % 2);
        QSettings settings;
        settings.setValue(QStringLiteral("recentFiles"), files);
        settings.sync();
        file = settings.fileName().toStdString();
    }
    // A new time on the file makes the next QSettings read it again, as a start would, rather
    // than take what an earlier one read.
    void Touch() {
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                                   std::chrono::seconds(1));
    }
    QTemporaryDir folder;
    std::string file;
};

// What the main window does with the settings at start: read them and make the menu's list.
void BM_RecentFilesAtStart(benchmark::State& state) {
    HugeRecentList settings(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        settings.Touch();
        state.ResumeTiming();
        QtPreferences preferences;
        RecentFiles recent(preferences);
        benchmark::DoNotOptimize(recent.files().data());
    }
}
// 1: every entry a different file; 0: two files over and over.
BENCHMARK(BM_RecentFilesAtStart)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
