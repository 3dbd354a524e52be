// SPDX-License-Identifier: GPL-3.0-or-later
// Export Report, Export Picture and Export Results in the real main window: the files they
// write, the picture as the canvas shows the drawing over its whole size, the document left as
// it was, and a write that fails.
#include "../support/MainWindowFixture.h"
#include "../support/TriangleTruss.h"

#include "platform/CanvasWidget.h"
#include "platform/Twips.h"
#include "results/ResultsCsv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace quervale {

class ExportWindowTest : public QObject {
    Q_OBJECT

    // The triangle of examples/triangle.qvf, drawn at the origin (1440, 4000) twips.
    struct Fixture : MainWindowFixture {
        Fixture() {
            window.show();
            Use(TriangleTruss());
            document.SetView(1440, 4000, 1000);
        }
        std::string Path(const char* name) const {
            return QDir(folder.path()).filePath(name).toStdString();
        }
        QByteArray Contents(const std::string& path) const {
            QFile file(QString::fromStdString(path));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        void Write(const std::string& name, const QByteArray& bytes) const {
            QFile file(QString::fromStdString(Path(name.c_str())));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write the file for the test");
        }
        QTemporaryDir folder;
    };

private slots:
    void picturesShowTheCanvasAsTheWindowShowsIt() {
        Fixture f;
        f.Trigger("mnuSolve");
        QApplication::processEvents();
        for (const char* name : {"shown.png", "shown.svg", "shown.pdf"}) {
            f.files.Answer(f.Path(name));
            f.Trigger("mnuExportPicture");
        }
        QCOMPARE(f.messenger.shown.size(), std::size_t(0));
        QImage image(QString::fromStdString(f.Path("shown.png")));
        QCOMPARE(image.size(), f.window.canvasWidget()->size());
        // The bottom member in the colour of its pull, as the canvas draws it after Solve, a
        // quarter of the way along, clear of its label.
        CanvasPoint along = f.window.canvas().ToCanvas(1, 0);
        QPoint pixel = f.window.canvasWidget()->ToPixels(along.x, along.y).toPoint();
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            near = near || image.pixelColor(pixel + QPoint(0, dy)) == QColor(0, 114, 178);
        QVERIFY2(near, qPrintable(image.pixelColor(pixel).name()));
        // The grid, which stops at the output box on screen, runs on under where the box stands:
        // nothing in the picture covers it. Its last column lies within a step of the right edge.
        double twipsPerPixel = TwipsPerPixel(f.window);
        int boxLeft = qRound(f.window.outputLeft() / twipsPerPixel);
        int step = qRound(f.document.view().scale() / twipsPerPixel);
        int red = 0;
        for (int x = std::max(boxLeft, image.width() - step); x < image.width(); ++x)
            red += image.pixelColor(x, 2) == QColor(255, 0, 0);
        QVERIFY(red > 0);
        QVERIFY(f.Contents(f.Path("shown.svg")).contains("<svg"));
        QVERIFY(f.Contents(f.Path("shown.pdf")).startsWith("%PDF-"));
    }

    // Nothing solved yet: the exports solve a copy, and the window keeps its unsolved model.
    void reportAndResultsSolveACopy() {
        Fixture f;
        bool modified = f.document.modified();
        f.files.Answer(f.Path("triangle.pdf"));
        f.Trigger("mnuExportReport");
        f.files.Answer(f.Path("triangle.csv"));
        f.Trigger("mnuExportResults");
        QCOMPARE(f.messenger.shown.size(), std::size_t(0));
        QVERIFY(f.Contents(f.Path("triangle.pdf")).startsWith("%PDF-"));
        Truss solved = f.truss();
        QCOMPARE(f.Contents(f.Path("triangle.csv")).toStdString(),
                 ResultsCsv(solved, Solve(solved, {.displacements = true})));
        QCOMPARE(f.document.results(), nullptr);
        QCOMPARE(f.document.modified(), modified);
        QVERIFY(f.window.outputText().empty());
        QCOMPARE(f.files.asked.size(), std::size_t(2));
        QVERIFY(f.files.asked[0].rfind("export report ", 0) == 0);
        QVERIFY(f.files.asked[1].rfind("export results ", 0) == 0);
    }

    // Every export writes as Save does: through a link to the file it names, refusing a loop of
    // links, with the longest name the folder allows, keeping another user's ownership and
    // permissions, and leaving no temporary behind.
    void exportsFollowTheRulesOfSaving() {
        struct Case {
            const char* command;
            const char* extension;
            QByteArray start; // how the file written begins
        };
        const Case cases[] = {
            {"mnuExportReport", ".pdf", "%PDF-"},    {"mnuExportPicture", ".png", "\x89PNG"},
            {"mnuExportPicture", ".svg", "<?xml"},   {"mnuExportPicture", ".pdf", "%PDF-"},
            {"mnuExportResults", ".csv", "Member,"},
        };
        bool root = ::geteuid() == 0;
        for (const Case& c : cases) {
            Fixture f;
            namespace fs = std::filesystem;
            fs::path folder = f.folder.path().toStdString();
            auto exported = [&](const fs::path& path) {
                f.files.Answer(path.string());
                f.Trigger(c.command);
            };
            std::string ext = c.extension;
            f.Write("real" + ext, "old");
            fs::create_symlink("real" + ext, folder / ("link" + ext));
            exported(folder / ("link" + ext));
            QVERIFY2(fs::is_symlink(folder / ("link" + ext)), c.extension);
            QVERIFY2(f.Contents(f.Path(("real" + ext).c_str())).startsWith(c.start), c.extension);

            std::string name = std::string(255 - ext.size(), 'n') + ext;
            exported(folder / name);
            QVERIFY2(f.Contents((folder / name).string()).startsWith(c.start), c.extension);

            if (root) {
                fs::path owned = folder / ("owned" + ext);
                f.Write("owned" + ext, "old");
                QCOMPARE(::chown(owned.c_str(), 65534, 65534), 0);
                QCOMPARE(::chmod(owned.c_str(), 0640), 0);
                exported(owned);
                struct stat info {};
                QCOMPARE(::stat(owned.c_str(), &info), 0);
                QCOMPARE(info.st_uid, uid_t(65534));
                QCOMPARE(info.st_gid, gid_t(65534));
                QCOMPARE(info.st_mode & 07777, mode_t(0640));
                QVERIFY2(f.Contents(owned.string()).startsWith(c.start), c.extension);
            }
            QCOMPARE(f.messenger.shown.size(), std::size_t(0));

            fs::path loop = folder / ("loop" + ext);
            fs::create_symlink("loop" + ext, loop);
            exported(loop);
            QCOMPARE(f.messenger.shown.size(), std::size_t(1));
            QCOMPARE(f.messenger.shown[0].text, "Could not save to " + loop.string() +
                                                    ": the path goes round a loop of symbolic "
                                                    "links");
            QCOMPARE(fs::read_symlink(loop), fs::path("loop" + ext));
            for (const auto& entry : fs::directory_iterator(folder))
                QVERIFY2(!entry.path().filename().string().starts_with(".quervale-"), c.extension);
        }
    }

    void aFailedWriteIsTold() {
        Fixture f;
        std::string folder = f.folder.path().toStdString();
        f.files.Answer(folder);
        f.Trigger("mnuExportResults");
        QCOMPARE(f.messenger.shown.size(), std::size_t(1));
        QCOMPARE(f.messenger.shown[0].text,
                 "Could not save to " + folder + ": it is a folder, not a file");
        QCOMPARE(f.messenger.shown[0].title, std::string("Error!"));
    }
};

} // namespace quervale

QTEST_MAIN(quervale::ExportWindowTest)
#include "ExportWindowTest.moc"
