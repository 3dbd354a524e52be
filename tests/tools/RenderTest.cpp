// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli render: the picture of a small truss, in PNG, SVG and PDF, fitted and with the
// forces, and the command line.
#include "Cli.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTransform>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;

// examples/triangle.qvf: scale 1000, origin (1440, 7200) twips, nodes (0, 0), (4, 0) and
// (2, 2), a load of 10 down at the top, a hinge at node 1 and a roller at node 2. At 800 x 600
// pixels, 15 twips a pixel: the origin at pixel (96, 480), a grid step of 66.67 pixels, and the
// last column at 762.67, the last whole step inside the picture: nothing covers its right.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        folder = fs::temp_directory_path() / ("quervale-render-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~RenderTest() override { fs::remove_all(folder); }

    int Render(std::vector<std::string> args) {
        std::ostringstream out;
        args.insert(args.begin(), "render");
        return Cli::Run(args, out, err);
    }

    const std::string triangle = QUERVALE_SOURCE_DIR "/examples/triangle.qvf";
    fs::path folder;
    std::ostringstream err;
};

// What an SVG picture draws: its lines with their stroke colours, and its text.
struct SvgLine {
    QPointF a;
    QPointF b;
    QString stroke;
};
struct SvgText {
    QPointF at;
    std::string text;
};
struct SvgPicture {
    bool valid = false;
    QString width;
    QString height;
    QString viewBox;
    std::vector<SvgLine> lines;
    std::vector<SvgText> texts;

    bool HasLine(QPointF a, QPointF b, const QString& stroke) const {
        auto near = [](QPointF p, QPointF q) { return QLineF(p, q).length() < 0.01; };
        for (const SvgLine& line : lines)
            if (line.stroke == stroke &&
                ((near(line.a, a) && near(line.b, b)) || (near(line.a, b) && near(line.b, a))))
                return true;
        return false;
    }
    const SvgText* FindText(const std::string& text) const {
        for (const SvgText& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
};

// Read as XML: a polyline of two points is a line, stroked in the colour of the group around it.
SvgPicture ReadSvg(const std::string& path) {
    QFile file(QString::fromStdString(path));
    SvgPicture picture;
    if (!file.open(QIODevice::ReadOnly))
        return picture;
    QXmlStreamReader xml(&file);
    std::vector<QString> strokes{"none"};
    // Each group's transform on top of those it lies in: a turned label's text is placed in
    // a frame of its own.
    std::vector<QTransform> frames{QTransform()};
    auto transformOf = [](QStringView text) {
        if (!text.startsWith(QLatin1String("matrix(")))
            return QTransform();
        QStringList v = text.mid(7, text.size() - 8).toString().split(',');
        if (v.size() != 6)
            return QTransform();
        return QTransform(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(),
                          v[4].toDouble(), v[5].toDouble());
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            strokes.pop_back();
            frames.pop_back();
        }
        if (!xml.isStartElement())
            continue;
        QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            picture.width = attributes.value("width").toString();
            picture.height = attributes.value("height").toString();
            picture.viewBox = attributes.value("viewBox").toString();
        } else if (xml.name() == QLatin1String("g")) {
            strokes.push_back(attributes.hasAttribute("stroke")
                                  ? attributes.value("stroke").toString()
                                  : strokes.back());
            frames.push_back(transformOf(attributes.value("transform")) * frames.back());
        } else if (xml.name() == QLatin1String("polyline")) {
            QStringList points =
                attributes.value("points").toString().split(' ', Qt::SkipEmptyParts);
            std::vector<QPointF> ends;
            for (const QString& point : points)
                ends.push_back(frames.back().map(QPointF(point.section(',', 0, 0).toDouble(),
                                                         point.section(',', 1, 1).toDouble())));
            if (ends.size() == 2)
                picture.lines.push_back({ends[0], ends[1], strokes.back()});
        } else if (xml.name() == QLatin1String("text")) {
            QPointF at = frames.back().map(
                QPointF(attributes.value("x").toDouble(), attributes.value("y").toDouble()));
            picture.texts.push_back({at, xml.readElementText().toStdString()});
        }
    }
    picture.valid = !xml.hasError();
    return picture;
}

// Whether the colour appears within a pixel of the point: aliased lines at a fractional
// pixel position may land on either neighbour.
bool Near(const QImage& image, int x, int y, QColor color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(x + dx, y + dy) == color)
                return true;
    return false;
}

TEST_F(RenderTest, PngShowsTheRedGridAndTheBlackTrussWhereTheyBelong) {
    std::string png = (folder / "triangle.PNG").string();
    ASSERT_EQ(Render({triangle, png, "--size", "800x600"}), 0) << err.str();
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(800, 600));

    const QColor red(255, 0, 0), black(0, 0, 0), white(255, 255, 255);
    EXPECT_EQ(image.pixelColor(296, 250), red);   // a column, inside a cell's height
    EXPECT_EQ(image.pixelColor(450, 280), red);   // a row
    EXPECT_EQ(image.pixelColor(250, 480), black); // the bottom member, over the axis row
    EXPECT_TRUE(Near(image, 263, 380, black));    // the diagonal from node 3 to node 2
    EXPECT_TRUE(Near(image, 229, 400, black));    // the load's shaft, down from node 3
    EXPECT_EQ(image.pixelColor(530, 150), white); // inside a cell
    EXPECT_TRUE(Near(image, 763, 250, red));      // the last column, by the right edge
    EXPECT_EQ(image.pixelColor(790, 250), white); // past it
    EXPECT_EQ(image.pixelColor(300, 540), white); // below the origin: no grid
}

// Without the grid nothing of it is left, and the truss is drawn as it was.
TEST_F(RenderTest, NoGridLeavesOutEveryRedPixel) {
    std::string png = (folder / "bare.png").string();
    ASSERT_EQ(Render({triangle, png, "--size", "800x600", "--no-grid"}), 0) << err.str();
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(800, 600));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixelColor(x, y), QColor(255, 0, 0)) << x << ", " << y;
    EXPECT_EQ(image.pixelColor(250, 480), QColor(0, 0, 0)); // the bottom member
    EXPECT_EQ(image.pixelColor(296, 250), QColor(255, 255, 255));
}

TEST_F(RenderTest, SvgHasTheSameLinesAndTheLabelsAsText) {
    std::string path = (folder / "triangle.svg").string();
    ASSERT_EQ(Render({triangle, path, "--size", "800x600"}), 0) << err.str();
    SvgPicture svg = ReadSvg(path);
    ASSERT_TRUE(svg.valid);
    EXPECT_EQ(svg.viewBox, "0 0 800 600");
    // 800 pixels at 96 to the inch.
    EXPECT_EQ(svg.width, "211.667mm");
    EXPECT_TRUE(svg.HasLine({96, 480}, {362.667, 480}, "#000000")); // the bottom member
    EXPECT_TRUE(svg.HasLine({362.667, 480}, {229.333, 346.667}, "#000000"));
    // The last column inside the picture, cut two pixels beyond the top edge.
    EXPECT_TRUE(svg.HasLine({762.667, 480}, {762.667, -2}, "#ff0000"));
    EXPECT_FALSE(svg.HasLine({829.333, 480}, {829.333, -2}, "#ff0000"));
    for (const char* caption : {"1", "2", "3", "10", "V1", "H1", "V2"})
        EXPECT_NE(svg.FindText(caption), nullptr) << caption;
}

// The load of 10 is shared equally: each support pushes up by 5, stored as -5, and the hinge
// has no horizontal reaction.
TEST_F(RenderTest, SolvingFirstShowsTheReactionValues) {
    std::string path = (folder / "solved.svg").string();
    ASSERT_EQ(Render({triangle, path, "--solve", "--size", "800x600"}), 0) << err.str();
    SvgPicture svg = ReadSvg(path);
    ASSERT_TRUE(svg.valid);
    std::vector<QPointF> fives;
    for (const SvgText& text : svg.texts)
        if (text.text == "-5")
            fives.push_back(text.at);
    ASSERT_EQ(fives.size(), 2u);
    EXPECT_NEAR(fives[0].x(), 96, 0.05);
    EXPECT_NEAR(fives[1].x(), 362.67, 0.05);
    EXPECT_NEAR(fives[0].y(), 524.47, 0.05);
    EXPECT_NE(svg.FindText("0"), nullptr);
    for (const char* name : {"V1", "H1", "V2"})
        EXPECT_EQ(svg.FindText(name), nullptr) << name;
    // Without --forces the members stay black and unlabelled.
    EXPECT_TRUE(svg.HasLine({96, 480}, {362.667, 480}, "#000000"));
    EXPECT_EQ(svg.FindText("-7.071"), nullptr);
}

// As the canvas after Solve: the bottom member pulls (blue), the sides push (orange), each with
// its force at its middle, and the legend at the foot of the left edge.
TEST_F(RenderTest, ForcesColourTheMembersAndLabelThem) {
    std::string path = (folder / "forces.svg").string();
    ASSERT_EQ(Render({triangle, path, "--forces", "--size", "800x600"}), 0) << err.str();
    SvgPicture svg = ReadSvg(path);
    ASSERT_TRUE(svg.valid);
    EXPECT_TRUE(svg.HasLine({96, 480}, {362.667, 480}, "#0072b2"));
    EXPECT_TRUE(svg.HasLine({362.667, 480}, {229.333, 346.667}, "#e69f00"));
    EXPECT_NE(svg.FindText("5"), nullptr);
    int compressed = 0;
    for (const SvgText& text : svg.texts)
        compressed += text.text == "-7.071";
    EXPECT_EQ(compressed, 2);
    for (const char* entry : {"tension", "compression", "no force", "not solved"})
        EXPECT_NE(svg.FindText(entry), nullptr) << entry;
    // Solving is implied: the reactions show values.
    EXPECT_EQ(svg.FindText("V1"), nullptr);
}

// PNG pixels at known points of the fitted triangle's forces: the picture is painted by the same
// code as the SVG.
TEST_F(RenderTest, PngAndPdfOfTheForces) {
    std::string png = (folder / "forces.png").string();
    ASSERT_EQ(Render({triangle, png, "--forces", "--size", "800x600"}), 0) << err.str();
    QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.pixelColor(250, 480), QColor(0, 114, 178));
    EXPECT_TRUE(Near(image, 296, 413, QColor(230, 159, 0))); // on the side from node 2 to 3

    std::string pdf = (folder / "forces.pdf").string();
    ASSERT_EQ(Render({triangle, pdf, "--forces", "--size", "800x600"}), 0) << err.str();
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // One page of the picture's size: 800 x 600 pixels at 96 to the inch are 600 x 450 points.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 1);
    qsizetype box = bytes.indexOf("/MediaBox [");
    ASSERT_NE(box, -1);
    QList<QByteArray> corners =
        bytes.mid(box + 11, bytes.indexOf(']', box) - box - 11).simplified().split(' ');
    ASSERT_EQ(corners.size(), 4);
    EXPECT_EQ(corners[2].toDouble(), 600);
    EXPECT_EQ(corners[3].toDouble(), 450);
}

// The model lies off its saved view: without --fit little of it shows; with it every member is
// drawn whole, inside the picture, as at a size four times as large.
TEST_F(RenderTest, FitShowsTheWholeModelWhateverItsView) {
    Result<Model> read = ReadSaveFile(QUERVALE_SOURCE_DIR "/examples/pratt-bridge.qvf");
    ASSERT_TRUE(read.ok());
    read.value().view.SetOrigin(-60000, 90000);
    std::string moved = (folder / "moved.qvf").string();
    ASSERT_TRUE(WriteSaveFile(read.value(), moved).ok());
    const int members = read.value().truss.memberCount();

    auto modelLines = [](const SvgPicture& svg) {
        std::vector<SvgLine> lines;
        for (const SvgLine& line : svg.lines)
            if (line.stroke != "#ff0000")
                lines.push_back(line);
        return lines;
    };
    std::string unfitted = (folder / "unfitted.svg").string();
    ASSERT_EQ(Render({moved, unfitted, "--size", "400x300"}), 0) << err.str();
    EXPECT_LT(modelLines(ReadSvg(unfitted)).size(), static_cast<std::size_t>(members));

    struct Case {
        int width;
        int height;
        bool forces;
    };
    std::size_t small = 0;
    for (const Case& c : {Case{400, 300, false}, Case{1600, 1200, false}, Case{400, 300, true}}) {
        std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        std::string path = (folder / ("fitted-" + size + ".svg")).string();
        std::vector<std::string> args{moved, path, "--fit", "--size", size};
        if (c.forces)
            args.push_back("--forces");
        ASSERT_EQ(Render(args), 0) << err.str();
        SvgPicture svg = ReadSvg(path);
        QRectF room(0, 0, c.width, c.height);
        std::vector<SvgLine> lines = modelLines(svg);
        for (const SvgLine& line : lines)
            EXPECT_TRUE(room.contains(line.a) && room.contains(line.b))
                << size << ": " << line.a.x() << "," << line.a.y() << " " << line.b.x() << ","
                << line.b.y();
        for (const SvgText& text : svg.texts)
            EXPECT_TRUE(room.contains(text.at)) << size << ": " << text.text;
        if (c.width == 400 && !c.forces) {
            small = lines.size();
        } else if (!c.forces) {
            EXPECT_EQ(lines.size(), small) << size;
        }
        // Every member and arrow, and the forces' legend.
        EXPECT_GE(lines.size(), static_cast<std::size_t>(members)) << size;
    }
}

// A fitted picture of a wide truss is the truss's from edge to edge, a small margin apart, with
// nothing kept back for the output box the main window has; the grid runs to the right edge.
TEST_F(RenderTest, AFittedWideTrussUsesTheWholePictureAndTheGridCoversIt) {
    const std::string bridge = QUERVALE_SOURCE_DIR "/examples/pratt-bridge.qvf";
    const int width = 1280;
    const double margin = 300 / 15.0; // pixels
    std::string png = (folder / "bridge.png").string();
    ASSERT_EQ(Render({bridge, png, "--fit"}), 0) << err.str();
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.width(), width);
    // The leftmost and rightmost pixels of lines and text: neither white nor the grid's red.
    int left = width;
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x) {
            QColor c = image.pixelColor(x, y);
            if (c != QColor(255, 255, 255) && c != QColor(255, 0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    // Text ends a pixel or two inside its box.
    EXPECT_GE(left, margin - 1);
    EXPECT_LE(left, margin + 8);
    EXPECT_GE(right, width - margin - 8);
    EXPECT_LE(right, width - margin + 1);

    std::string svgPath = (folder / "bridge.svg").string();
    ASSERT_EQ(Render({bridge, svgPath, "--fit"}), 0) << err.str();
    SvgPicture svg = ReadSvg(svgPath);
    ASSERT_TRUE(svg.valid);
    std::vector<double> columns;
    double rowsEnd = 0;
    for (const SvgLine& line : svg.lines) {
        if (line.stroke != "#ff0000")
            continue;
        if (line.a.x() == line.b.x())
            columns.push_back(line.a.x());
        else if (line.a.y() == line.b.y())
            rowsEnd = std::max({rowsEnd, line.a.x(), line.b.x()});
    }
    std::sort(columns.begin(), columns.end());
    ASSERT_GE(columns.size(), 3u);
    double step = columns[2] - columns[1]; // past the axis, which is a column of its own
    EXPECT_GT(columns.back(), width - step - 0.01);
    EXPECT_LE(columns.back(), width);
    EXPECT_NEAR(rowsEnd, columns.back(), 0.01);
}

TEST_F(RenderTest, RefusesWhatItCannotUse) {
    std::string png = (folder / "out.png").string();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    for (const Case& c : std::vector<Case>{
             {{}, 2},
             {{triangle}, 2},
             {{triangle, (folder / "out.bmp").string()}, 2},
             {{triangle, png, "--size"}, 2},
             {{triangle, png, "--size", "800"}, 2},
             {{triangle, png, "--size", "0x600"}, 2},
             {{triangle, png, "--size", "800x99999"}, 2},
             {{triangle, png, "--solve-twice"}, 2},
             {{triangle, png, "--fit", "--forces", "--fitted"}, 2},
             {{(folder / "missing.qvf").string(), png}, 1},
             {{triangle, (folder / "no-such-folder" / "out.png").string()}, 1},
         }) {
        std::string line;
        for (const std::string& arg : c.args)
            line += " " + arg;
        EXPECT_EQ(Render(c.args), c.status) << line;
    }
    EXPECT_FALSE(fs::exists(png));
}

// A picture that cannot be written whole fails, and an older picture of the same name stays as
// it was: a file-size limit makes the write fail half way, as a full disk would, even for root.
TEST_F(RenderTest, AFailedWriteLeavesTheOlderPictureWhole) {
    for (const char* name : {"old.png", "old.svg", "old.pdf"}) {
        std::string picture = (folder / name).string();
        std::ofstream(picture, std::ios::binary) << "older picture";
        struct rlimit previous {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = previous;
        tiny.rlim_cur = 1000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        int status = Render({triangle, picture});
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_EQ(status, 1) << name;
        EXPECT_EQ(err.str(), "quervale-cli: " + picture + ": File too large\n") << name;
        err.str("");
        std::ifstream file(picture, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "older picture") << name;
        fs::remove(picture);
        EXPECT_TRUE(fs::is_empty(folder)) << name << ": a temporary was left behind";
    }
}

TEST_F(RenderTest, OnlyARegularFileIsReplaced) {
    std::string fifo = (folder / "fifo.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    fs::create_directory(folder / "folder.svg");
    struct Case {
        std::string out;
        std::string error;
    };
    for (const Case& c : {Case{fifo, "it is not a regular file"},
                          Case{(folder / "folder.svg").string(), "it is a folder, not a file"}}) {
        EXPECT_EQ(Render({triangle, c.out}), 1) << c.out;
        EXPECT_EQ(err.str(), "quervale-cli: " + c.out + ": " + c.error + "\n");
        err.str("");
    }
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(folder / "folder.svg"));
}

} // namespace
} // namespace quervale
