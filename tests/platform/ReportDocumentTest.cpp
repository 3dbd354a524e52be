// SPDX-License-Identifier: GPL-3.0-or-later
// The report's tables on the page whatever the texts in them: a long kind word, a long file name
// and wide characters are cut with an ellipsis, and the columns after them stay on the page.
#include "../support/CommandOutput.h"
#include "../support/TriangleTruss.h"

#include "editing/SolveCommand.h"
#include "platform/ReportDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quervale {

// Renders real reports to PDF and reads back where pdftotext places each word, to check that cut
// texts keep every column inside the margins.
class ReportDocumentTest : public QObject {
    Q_OBJECT

    struct Word {
        // Holds the word's text with three edges of its box, in points. Left and right serve the
        // margin checks and top groups words into lines; the bottom edge is never needed.
        QString text;
        double left;
        double top;
        double right;
    };
    struct Page {
        // The page width from pdftotext's page tag, used to find the right margin.
        double width = 0;
        std::vector<Word> words;
    };

    // Holds the single report.pdf, which each call to Read overwrites.
    QTemporaryDir folder;

    // Every word of the PDF with its box, in points, as pdftotext finds it.
    std::vector<Page> Read(const ReportDocument& report) {
        QString path = folder.filePath(QStringLiteral("report.pdf"));
        QFile file(path);
        QByteArray pdf = report.ToPdf();
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            qFatal("cannot write the report for the test");
        // Closing flushes the PDF to disk before pdftotext opens it.
        file.close();
        // With -bbox and "-" as the output, pdftotext writes one tag per page and one per word to
        // standard output, and these are parsed here.
        QString boxes = QString::fromStdString(CommandOutput(
            std::string(QUERVALE_PDFTOTEXT) + " -bbox '" + path.toStdString() + "' -"));
        // Static, so both patterns are compiled once for all calls. The word pattern captures
        // xMin, yMin and xMax as groups 1 to 3 and the text as group 4; yMax is matched but not
        // kept.
        static const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\""));
        static const QRegularExpression wordTag(
            QStringLiteral("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" "
                           "yMax=\"[0-9.-]+\">([^<]*)</word>"));
        std::vector<Page> pages;
        // Each word joins the most recent page tag. Any word before the first page tag is dropped.
        for (const QString& line : boxes.split(u'\n')) {
            if (QRegularExpressionMatch page = pageTag.match(line); page.hasMatch())
                pages.push_back({page.captured(1).toDouble(), {}});
            else if (QRegularExpressionMatch word = wordTag.match(line);
                     word.hasMatch() && !pages.empty())
                pages.back().words.push_back({word.captured(4), word.captured(1).toDouble(),
                                              word.captured(2).toDouble(),
                                              word.captured(3).toDouble()});
        }
        return pages;
    }

    // The words on the line of the first word that starts with the text, left to right.
    static QStringList LineOf(const Page& page, const QString& start) {
        // Only the first word that starts with start is used, even if later words also match. If
        // none match, the result is an empty list.
        for (const Word& first : page.words) {
            if (!first.text.startsWith(start))
                continue;
            std::vector<Word> line;
            for (const Word& word : page.words)
                if (std::abs(word.top - first.top) < 1)
                    line.push_back(word);
            std::sort(line.begin(), line.end(),
                      [](const Word& a, const Word& b) { return a.left < b.left; });
            QStringList texts;
            for (const Word& word : line)
                texts << word.text;
            return texts;
        }
        return {};
    }

private slots:
    void longTextsAreCutAndTheColumnsStayOnThePage() {
        // A pdftotext path containing NOTFOUND means the tool is missing. Failing here gives a
        // clear message instead of an empty read later.
        QVERIFY2(std::string(QUERVALE_PDFTOTEXT).find("NOTFOUND") == std::string::npos,
                 "pdftotext was not found: install poppler-utils (scripts/deps does)");
        // 15 mm margins, in points.
        constexpr double kMargin = 15 / 25.4 * 72;
        const QString ellipsis = QStringLiteral("\u2026");
        std::string wideOutsideAscii;
        // 64 copies of U+0174, each two bytes in UTF-8: 128 bytes for 64 characters, so a count by
        // bytes and a count by characters differ.
        for (int i = 0; i < 64; ++i)
            wideOutsideAscii += "\u0174";
        struct Case {
            const char* what;
            std::string word; // the second support's kind
            std::string title;
            bool cut;
        };
        // The last case names a file of 251 + 4 = 255 characters, while the support kind "roller"
        // fits without cutting.
        const Case cases[] = {
            // Made in memory: a file's kind word has at most 64 characters.
            {"a word of 300 characters", std::string(300, 'x'), "triangle.qvf", true},
            {"the widest word a file can hold", std::string(64, 'W'), "triangle.qvf", true},
            {"a wide word outside ASCII", wideOutsideAscii, "triangle.qvf", true},
            {"the longest file name", "roller", std::string(251, 'n') + ".qvf", false},
        };
        for (const Case& c : cases) {
            Model model;
            model.truss = TriangleTruss();
            // Only the kind of support 2 changes. The rest of the triangle and its solution stay
            // the same from case to case.
            SetKindFromWord(model.truss.support(2), c.word);
            SolvedModel solved = SolveCommand::Solved(model);
            std::vector<Page> pages =
                Read(ReportDocument(solved, c.title, "2024-01-01", QPageSize::A4));
            QVERIFY2(!pages.empty(), c.what);
            // A 1-point slack on both sides. On A4, 595.28 points wide, words must lie between
            // about 41.52 and 553.76.
            for (const Page& page : pages)
                for (const Word& word : page.words)
                    QVERIFY2(word.left >= kMargin - 1 && word.right <= page.width - kMargin + 1,
                             qPrintable(QStringLiteral("%1: \"%2\" from %3 to %4 of %5")
                                            .arg(c.what, word.text.left(20))
                                            .arg(word.left)
                                            .arg(word.right)
                                            .arg(page.width)));
            // Support 2 holds up 5 and is solved, its kind cut where it is too wide.
            QStringList reaction;
            // The reaction line is found by the first three characters of the kind. For the
            // non-ASCII word these are three U+0174 after decoding from UTF-8; for the last case
            // they are "rol".
            for (const Page& page : pages)
                if (reaction.isEmpty())
                    reaction = LineOf(page, QString::fromStdString(c.word).left(3));
            // The line needs at least three words: the (possibly cut) kind plus the last two
            // columns.
            QVERIFY2(reaction.size() >= 3, c.what);
            // Whatever the width of the kind, the reaction -5 and the state "solved" must still
            // end the line.
            QCOMPARE(reaction.mid(reaction.size() - 2), QStringList({"-5", "solved"}));
            // An ellipsis appears exactly when the kind was too wide, so "roller" must come
            // through whole.
            QCOMPARE(reaction.join(' ').contains(ellipsis), c.cut);
            // Only the 255-character file name gets the title and footer checks.
            if (c.title.size() > 100) {
                // On the first page the title is a single word, cut with an ellipsis.
                QStringList title = LineOf(pages.front(), QStringLiteral("nnnn"));
                QCOMPARE(title.size(), 1);
                QVERIFY(title.front().endsWith(ellipsis));
                // The footer on the last page starts with the cut title and ends "page N of N",
                // where N is the number of pages pdftotext found.
                QStringList footer = LineOf(pages.back(), QStringLiteral("page"));
                QVERIFY(footer.size() >= 5);
                QVERIFY(footer.front().startsWith(QStringLiteral("nnnn")));
                QVERIFY(footer.front().endsWith(ellipsis));
                QCOMPARE(footer.mid(footer.size() - 4),
                         QStringList({"page", QString::number(pages.size()), "of",
                                      QString::number(pages.size())}));
            }
        }
    }

    // Units stand in the headers of the columns they measure and on the report's first line;
    // the numbers are as without them, and the widest unit keeps every column on the page.
    void unitsStandInTheHeadersAndTheReport() {
        // The same 15 mm margin in points as the other case.
        constexpr double kMargin = 15 / 25.4 * 72;
        Model model;
        model.truss = TriangleTruss();
        model.settings.forceUnit = "kN";
        model.settings.lengthUnit = "m";
        std::vector<Page> pages = Read(ReportDocument(SolveCommand::Solved(model), "triangle.qvf",
                                                      "2024-01-01", QPageSize::A4));
        QVERIFY(!pages.empty());
        QStringList members;
        QStringList units;
        for (const Page& page : pages) {
            if (members.isEmpty())
                members = LineOf(page, QStringLiteral("Length"));
            if (units.isEmpty())
                units = LineOf(page, QStringLiteral("Forces"));
        }
        // Each unit stands in parentheses after the column it measures: (m) after Length and
        // Elongation, (kN) after Force. Node i and Node j come out as two words each.
        QCOMPARE(members, QStringList({"Member", "Node", "i", "Node", "j", "Length", "(m)", "Force",
                                       "(kN)", "State", "Elongation", "(m)"}));
        // The report's line naming the units, as pdftotext splits it into words.
        QCOMPARE(units, QStringList({"Forces", "in", "kN,", "lengths", "in", "m."}));

        // A 32-character unit of the wide letter W; the only requirement is that every column
        // stays within the margins.
        model.settings.forceUnit = std::string(32, 'W');
        pages = Read(ReportDocument(SolveCommand::Solved(model), "triangle.qvf", "2024-01-01",
                                    QPageSize::A4));
        for (const Page& page : pages)
            for (const Word& word : page.words)
                QVERIFY2(word.left >= kMargin - 1 && word.right <= page.width - kMargin + 1,
                         qPrintable(word.text.left(20)));
    }

    // With EA 1 the triangle's apex moves by (10, -38.28) and its sides shorten by 20; the
    // deformed shape, magnified 0.01 times, has the last page to itself.
    void displacementsElongationsAndTheDeformedShape() {
        Model model;
        model.truss = TriangleTruss();
        std::vector<Page> pages = Read(ReportDocument(SolveCommand::Solved(model), "triangle.qvf",
                                                      "2024-01-01", QPageSize::A4));
        // At least two pages, because the deformed shape must have the last page to itself.
        QVERIFY(pages.size() >= 2);
        QStringList apex;
        QStringList side;
        for (const Page& page : pages) {
            if (apex.isEmpty())
                apex = LineOf(page, QStringLiteral("-38.2843"));
            if (side.isEmpty())
                side = LineOf(page, QStringLiteral("-20"));
        }
        // The row reads node 3 at (2, 2) moving by (10, -38.2843).
        QCOMPARE(apex, QStringList({"3", "2", "2", "10", "-38.2843"}));
        // The row reads member 2 from node 2 to node 3: length 2.828, force -7.071, compression.
        // With EA 1 its elongation is -7.071 · 2.828 / 1 = -20.
        QCOMPARE(side, QStringList({"2", "2", "3", "2.828", "-7.071", "compression", "-20"}));
        QCOMPARE(LineOf(pages.back(), QStringLiteral("Deformed")),
                 QStringList({"Deformed", "shape"}));
        // The line starting "deformed" names the magnification 0.01.
        QVERIFY(LineOf(pages.back(), QStringLiteral("deformed")).contains(QStringLiteral("0.01")));
        // Every page before the last must lack the heading.
        for (std::size_t p = 0; p + 1 < pages.size(); ++p)
            QVERIFY(LineOf(pages[p], QStringLiteral("Deformed")).isEmpty());
    }
};

} // namespace quervale

QTEST_MAIN(quervale::ReportDocumentTest)
#include "ReportDocumentTest.moc"
