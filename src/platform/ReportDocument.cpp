// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out and painting the report's pages: counted first, so that each page can say how many
// there are, then painted.
#include "platform/ReportDocument.h"

#include "canvas/Canvas.h"
#include "canvas/DeformedShape.h"
#include "canvas/Viewport.h"
#include "io/AtomicWrite.h"
#include "model/LineEnd.h"
#include "platform/ImageSurface.h"
#include "results/Explanation.h"
#include "results/ExplanationText.h"
#include "results/ReportText.h"
#include "results/ResultTables.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quervale {

namespace {

// Dots per inch of the page: fine enough that the drawing leaves out no line a print shows, and
// coarse enough that its lines, a dot wide, print as clearly as they show.
constexpr int kDpi = 300;
// The drawing takes at most this share of a page's height, so that a small model's tables
// start on page one.
constexpr double kLargestFigureShare = 0.55;
constexpr double kMarginMillimetres = 15;

double Points(double points) {
    return points * kDpi / 72;
}

enum class Align { Left, Right };

// A font at the page's resolution. Cells are numbers and short words: their widths are sums of
// the characters' advances, and they are painted as runs of glyphs from a table kept for
// printable ASCII and the ellipsis that ends a cut text, which saves shaping each of the hundreds
// of thousands of cells a large model has. Other text is shaped.
class TextMeasure {
public:
    TextMeasure(const QFont& font, QPaintDevice& device)
        : font_(font, &device), metrics_(font_, &device), raw_(QRawFont::fromFont(font_)) {
        QString ascii;
        for (char16_t c = kFirst; c < kEnd; ++c)
            ascii += QChar(c);
        QList<quint32> glyphs = raw_.glyphIndexesForString(ascii);
        for (std::size_t c = kFirst; c < kEnd; ++c) {
            advances_[c] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(c)));
            glyphs_[c] = glyphs.value(static_cast<qsizetype>(c - kFirst));
        }
        const QString ellipsis = QString::fromUtf8(kEllipsis.data(), kEllipsis.size());
        ellipsisAdvance_ = metrics_.horizontalAdvance(ellipsis);
        ellipsisGlyph_ = raw_.glyphIndexesForString(ellipsis).value(0);
    }

    double Width(const std::string& text) const {
        std::optional<std::string_view> ascii = AsciiPart(text);
        if (!ascii)
            return metrics_.horizontalAdvance(QString::fromStdString(text));
        double width = ascii->size() < text.size() ? ellipsisAdvance_ : 0;
        for (char c : *ascii)
            width += advances_[static_cast<unsigned char>(c)];
        return width;
    }

    // With the baseline's left end at the point.
    void Paint(QPainter& painter, QPointF at, const std::string& text) const {
        std::optional<std::string_view> ascii = AsciiPart(text);
        if (!ascii) {
            painter.setFont(font_);
            painter.drawText(at, QString::fromStdString(text));
            return;
        }
        QList<quint32> glyphs;
        QList<QPointF> positions;
        glyphs.reserve(static_cast<qsizetype>(text.size()));
        positions.reserve(static_cast<qsizetype>(text.size()));
        double x = 0;
        for (char c : *ascii) {
            auto code = static_cast<unsigned char>(c);
            glyphs.append(glyphs_[code]);
            positions.append(QPointF(x, 0));
            x += advances_[code];
        }
        if (ascii->size() < text.size()) {
            glyphs.append(ellipsisGlyph_);
            positions.append(QPointF(x, 0));
        }
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(at, run);
    }

    // The text as it is where it is no wider than the width, else cut with an ellipsis.
    std::string Elided(const std::string& text, double width) const {
        if (Width(text) <= width)
            return text;
        std::optional<std::string_view> ascii = AsciiPart(text);
        if (!ascii || ellipsisGlyph_ == 0)
            return metrics_.elidedText(QString::fromStdString(text), Qt::ElideRight, width)
                .toStdString();
        double room = width - ellipsisAdvance_;
        std::size_t kept = 0;
        for (; kept < ascii->size(); ++kept) {
            room -= advances_[static_cast<unsigned char>((*ascii)[kept])];
            if (room < 0)
                break;
        }
        return std::string(ascii->substr(0, kept)).append(kEllipsis);
    }

    double ascent() const { return metrics_.ascent(); }
    double lineHeight() const { return metrics_.height() * 1.25; }

private:
    static constexpr std::size_t kFirst = 32;
    static constexpr std::size_t kEnd = 127;
    static constexpr std::string_view kEllipsis = "\u2026";

    // The text without the ellipsis that may end it, when that is printable ASCII and the font
    // has an ellipsis of its own; nothing otherwise.
    std::optional<std::string_view> AsciiPart(std::string_view text) const {
        if (ellipsisGlyph_ != 0 && text.ends_with(kEllipsis))
            text.remove_suffix(kEllipsis.size());
        for (char c : text) {
            auto code = static_cast<unsigned char>(c);
            if (code < kFirst || code >= kEnd)
                return std::nullopt;
        }
        return text;
    }

    QFont font_;
    QFontMetricsF metrics_;
    QRawFont raw_;
    std::array<double, kEnd> advances_{};
    std::array<quint32, kEnd> glyphs_{};
    double ellipsisAdvance_ = 0;
    quint32 ellipsisGlyph_ = 0;
};

QFont SizedFont(double points, bool bold) {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

struct Section {
    std::string title;
    TextTable table;
    std::vector<Align> align;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string_view line : LinesOf(text))
        lines.emplace_back(line);
    return lines;
}

std::string Counted(int count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// Narrows the widest columns, each as little as it can and to one width, until the columns fit
// the room; their cells are then cut to fit. A file's word can be as wide as the page, and it
// must not push the columns after it off the page.
void FitColumns(std::vector<double>& widths, double room) {
    double total = 0;
    for (double width : widths)
        total += width;
    if (total <= room)
        return;
    std::vector<double> widest = widths;
    std::sort(widest.begin(), widest.end(), std::greater<>());
    double narrower = total;
    for (std::size_t k = 0; k < widest.size(); ++k) {
        narrower -= widest[k];
        double cap = std::max(0.0, (room - narrower) / static_cast<double>(k + 1));
        if (k + 1 == widest.size() || cap >= widest[k + 1]) {
            for (double& width : widths)
                width = std::min(width, cap);
            return;
        }
    }
}

// The pages from top to bottom. Without a painter it only counts them.
class PageFlow {
public:
    PageFlow(QPdfWriter& writer, QPainter* painter, QSizeF page, const std::string& title,
             int pageCount)
        : writer_(writer), painter_(painter), title_(title), pageCount_(pageCount),
          width_(page.width()), body_(SizedFont(8, false), writer),
          bold_(SizedFont(8, true), writer), heading_(SizedFont(10, true), writer),
          title1_(SizedFont(16, true), writer), footer_(SizedFont(8, false), writer) {
        bottom_ = page.height() - footer_.lineHeight() - Points(6);
    }

    int pages() const { return page_; }

    void TitleBlock(const std::string& date, const Truss& truss) {
        Line(title1_, title_);
        Line(body_, "Date: " + date);
        Line(body_, Counted(truss.nodeCount(), "node", "nodes") + ", " +
                        Counted(truss.memberCount(), "member", "members") + ", " +
                        Counted(truss.forceCount(), "load", "loads") + ", " +
                        Counted(truss.supportCount(), "support", "supports"));
        y_ += Points(6);
    }

    QRectF RestOfPage() const { return QRectF(0, y_, width_, bottom_ - y_); }
    void Skip(double height) { y_ += height; }

    void Table(const Section& section) {
        std::vector<double> widths(section.table.columnCount());
        for (std::size_t c = 0; c < widths.size(); ++c) {
            widths[c] = bold_.Width(section.table.header[c]);
            for (std::size_t r = 0; r < section.table.rowCount(); ++r)
                widths[c] = std::max(widths[c], body_.Width(section.table.Cell(r, c)));
        }
        FitColumns(widths, width_ - Points(14) * static_cast<double>(widths.size() - 1));
        std::vector<double> lefts(widths.size());
        double x = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            lefts[c] = x;
            x += widths[c] + Points(14);
        }
        double tableWidth = x - Points(14);

        double row = body_.lineHeight();
        auto head = [&](bool continued) {
            Line(heading_, section.title + (continued ? " (continued)" : ""));
            for (std::size_t c = 0; c < widths.size(); ++c)
                Cell(bold_, section.table.header[c], lefts[c], widths[c], section.align[c]);
            y_ += row;
            if (painter_ != nullptr) {
                painter_->setPen(QPen(Qt::black, Points(0.5)));
                painter_->drawLine(QPointF(0, y_ - row * 0.12),
                                   QPointF(tableWidth, y_ - row * 0.12));
            }
        };
        BreakUnlessRoom(heading_.lineHeight() + 2 * row);
        head(false);
        if (section.table.rowCount() == 0)
            Line(body_, "none");
        for (std::size_t r = 0; r < section.table.rowCount(); ++r) {
            if (BreakUnlessRoom(row))
                head(true);
            for (std::size_t c = 0; c < widths.size(); ++c)
                Cell(body_, section.table.Cell(r, c), lefts[c], widths[c], section.align[c]);
            y_ += row;
        }
        y_ += Points(12);
    }

    // Lines wider than the page are broken at blanks; a word wider than the page is cut.
    void Text(const std::string& title, const std::vector<std::string>& lines) {
        BreakUnlessRoom(heading_.lineHeight() + body_.lineHeight());
        Line(heading_, title);
        for (const std::string& line : lines)
            for (const std::string& part : Wrapped(line)) {
                BreakUnlessRoom(body_.lineHeight());
                Line(body_, part);
            }
    }

    // A page of its own, under a heading; returns the room left on it.
    QRectF PageOfItsOwn(const std::string& title) {
        if (y_ != 0)
            NextPage();
        Line(heading_, title);
        y_ += Points(6);
        return RestOfPage();
    }

    void Finish() { Footer(); }

    void NextPage() {
        Footer();
        if (painter_ != nullptr)
            writer_.newPage();
        ++page_;
        y_ = 0;
    }

private:
    // Starts a new page unless the height fits on this one; returns whether it did.
    bool BreakUnlessRoom(double height) {
        if (y_ + height <= bottom_ || y_ == 0)
            return false;
        NextPage();
        return true;
    }

    void Line(const TextMeasure& font, const std::string& text) {
        Cell(font, text, 0, width_, Align::Left);
        y_ += font.lineHeight();
    }

    // Cut to the width where it is wider.
    void Cell(const TextMeasure& font, const std::string& text, double left, double width,
              Align align) {
        if (painter_ == nullptr || text.empty())
            return;
        std::string shown = font.Elided(text, width);
        double x = align == Align::Left ? left : left + width - font.Width(shown);
        painter_->setPen(Qt::black);
        font.Paint(*painter_, QPointF(x, y_ + font.ascent()), shown);
    }

    std::vector<std::string> Wrapped(const std::string& line) const {
        std::vector<std::string> parts;
        std::string rest = line;
        while (body_.Width(rest) > width_) {
            std::size_t cut = rest.rfind(' ');
            while (cut != std::string::npos && cut > 0 && body_.Width(rest.substr(0, cut)) > width_)
                cut = rest.rfind(' ', cut - 1);
            if (cut == std::string::npos || cut == 0)
                break;
            parts.push_back(rest.substr(0, cut));
            rest = rest.substr(cut + 1);
        }
        parts.push_back(rest);
        return parts;
    }

    // The page number is never cut; a long title is.
    void Footer() {
        if (painter_ == nullptr)
            return;
        std::string page =
            "  \u2013  page " + std::to_string(page_) + " of " + std::to_string(pageCount_);
        std::string text = footer_.Elided(title_, width_ - footer_.Width(page)) + page;
        double saved = y_;
        y_ = bottom_ + Points(6);
        Cell(footer_, text, 0, width_, Align::Right);
        y_ = saved;
    }

    QPdfWriter& writer_;
    QPainter* painter_;
    const std::string& title_;
    int pageCount_;
    double width_;
    double bottom_ = 0;
    double y_ = 0;
    int page_ = 1;
    TextMeasure body_;
    TextMeasure bold_;
    TextMeasure heading_;
    TextMeasure title1_;
    TextMeasure footer_;
};

// Where the drawing goes on page one and the view it is drawn in.
struct Figure {
    QRectF box;
    ViewPlace place;
};

// The whole figure is the drawing's: the report has no output box.
DrawingArea FigureArea(QSizeF box) {
    constexpr double kTwipsPerDot = kTwipsPerInch / kDpi;
    // Thinned as a window at 96 dots per inch thins its grid.
    return DrawingArea::Whole(box.width() * kTwipsPerDot, box.height() * kTwipsPerDot,
                              kFinestGridPixels * kTwipsPerInch / 96);
}

// The model fitted to the room left on the page, above the legend. A model whose width
// decides the scale leaves the box shorter, so that the grid does not fill the page above it.
Figure FitFigure(const QRectF& room, const SolvedModel& solved, const DrawingSurface& surface) {
    constexpr double kDotsPerTwip = kDpi / kTwipsPerInch;
    const Table<MemberResult>* forces = &solved.result.members;
    auto fit = [&](const QRectF& box) {
        return Fitted(solved.model, forces, FigureArea(box.size()), surface);
    };
    Figure figure{room, fit(room)};
    if (std::optional<double> height =
            FittedHeight(solved.model, forces, surface, figure.place.scale)) {
        double needed = *height + 15;
        if (needed * kDotsPerTwip < room.height()) {
            figure.box.setHeight(needed * kDotsPerTwip);
            figure.place = fit(figure.box);
        }
    }
    return figure;
}

// The members in the colours of their forces, as the canvas draws them after a solve, and the
// deformed shape over them when asked.
void PaintFigure(QPainter& painter, const Figure& figure, const SolvedModel& solved,
                 ImageSurface& surface, bool deformed = false) {
    Model model = solved.model;
    model.view.SetPlace(figure.place.originX, figure.place.originY, figure.place.scale);
    Canvas canvas(model, surface);
    canvas.SetArea(FigureArea(figure.box.size()));
    canvas.ShowMemberForces(&solved.result.members);
    canvas.ShowMovingNodes(&solved.result.nodesThatCanMove);
    canvas.ShowDeformedShape(deformed ? &solved.result : nullptr);
    canvas.ShowMechanismMode(&solved.result.mode);
    canvas.Redraw();

    painter.save();
    painter.translate(figure.box.topLeft());
    QRectF area(QPointF(0, 0), figure.box.size());
    painter.setClipRect(area);
    surface.Paint(painter, area, Qt::black, Qt::white);
    painter.restore();
    painter.setPen(QPen(Qt::gray, Points(0.5)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(figure.box);
}

} // namespace

ReportDocument::ReportDocument(const SolvedModel& solved, std::string title, std::string date,
                               QPageSize::PageSizeId paper, Appendix appendix)
    : solved_(solved), title_(std::move(title)), date_(std::move(date)), paper_(paper),
      appendix_(appendix) {}

QByteArray ReportDocument::ToPdf() const {
    const Truss& truss = solved_.model.truss;
    ResultTables tables(truss, solved_.result, solved_.model.settings);
    constexpr Align L = Align::Left;
    constexpr Align R = Align::Right;
    std::vector<Section> sections;
    if (solved_.result.displacementsFound)
        sections.push_back({"Nodes", tables.Displacements(), {R, R, R, R, R}});
    else
        sections.push_back({"Nodes", tables.Nodes(), {R, R, R}});
    sections.push_back({"Members", tables.Members(), {R, R, R, R, R, L, R}});
    sections.push_back({"Loads", tables.Loads(), {R, R, R, R, R, R}});
    sections.push_back({"Reactions", tables.Reactions(), {R, R, L, R, R, L}});
    std::vector<std::string> report =
        Lines(ReportText(solved_.result, truss, solved_.model.settings));
    std::vector<std::string> worked;
    switch (appendix_) {
    case Appendix::None:
        break;
    case Appendix::WorkedSolution:
        worked = Lines(ExplanationText(Explain(truss, solved_.result), solved_.result));
        break;
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Quervale"));
    writer.setTitle(QString::fromStdString(title_));
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(
        QPageSize(paper_), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));
    QSizeF page = writer.pageLayout().paintRectPixels(kDpi).size();

    // Labels are measured, and the drawing painted, at the page's resolution.
    ImageSurface surface(static_cast<int>(page.width()), static_cast<int>(page.height()), kDpi);
    // The same in both passes, and fitting measures every caption of the model.
    std::optional<Figure> figure;
    std::optional<Figure> deformedFigure;
    const bool deformed = DeformedMagnification(truss, solved_.result) > 0;
    auto flow = [&](QPainter* painter, int pageCount) {
        PageFlow pages(writer, painter, page, title_, pageCount);
        pages.TitleBlock(date_, truss);
        QRectF room = pages.RestOfPage();
        room.setHeight(std::min(room.height(), kLargestFigureShare * page.height()));
        if (!figure)
            figure = FitFigure(room, solved_, surface);
        if (painter != nullptr)
            PaintFigure(*painter, *figure, solved_, surface);
        pages.Skip(figure->box.height() + Points(18));
        for (const Section& section : sections)
            pages.Table(section);
        pages.Text("Report", report);
        if (deformed) {
            const QRectF deformedRoom = pages.PageOfItsOwn("Deformed shape");
            if (!deformedFigure)
                deformedFigure = FitFigure(deformedRoom, solved_, surface);
            if (painter != nullptr)
                PaintFigure(*painter, *deformedFigure, solved_, surface, true);
            pages.Skip(deformedFigure->box.height());
        }
        if (!worked.empty()) {
            pages.NextPage();
            pages.Text("Appendix: worked solution", worked);
        }
        pages.Finish();
        return pages.pages();
    };
    int pageCount = flow(nullptr, 0);
    QPainter painter(&writer);
    flow(&painter, pageCount);
    painter.end();
    return bytes;
}

Status ReportDocument::Save(const std::string& path) const {
    QByteArray bytes = ToPdf();
    return WriteAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace quervale
