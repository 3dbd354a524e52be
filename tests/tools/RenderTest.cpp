// quervale-cli render: the picture of a small truss, in PNG and SVG, and the command line.
#include "Cli.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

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
// last column at 562.67, before the output box.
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
    EXPECT_EQ(image.pixelColor(629, 250), white); // past the last column before the box
    EXPECT_EQ(image.pixelColor(300, 540), white); // below the origin: no grid
}

TEST_F(RenderTest, SvgHasTheSameLinesAndTheLabelsAsText) {
    std::string svg = (folder / "triangle.svg").string();
    ASSERT_EQ(Render({triangle, svg, "--size", "800x600"}), 0) << err.str();
    std::ifstream file(svg);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\""),
              std::string::npos);
    EXPECT_NE(text.find("<line x1=\"96\" y1=\"480\" x2=\"362.67\" y2=\"480\" "
                        "stroke=\"rgb(0,0,0)\"/>"),
              std::string::npos);
    EXPECT_NE(text.find("<line x1=\"562.67\" y1=\"480\" x2=\"562.67\" y2=\"-2\" "
                        "stroke=\"rgb(255,0,0)\"/>"),
              std::string::npos);
    for (const char* caption : {">1<", ">2<", ">3<", ">10<", ">V1<", ">H1<", ">V2<"})
        EXPECT_NE(text.find(caption), std::string::npos) << caption;
}

// The load of 10 is shared equally: each support pushes up by 5, stored as -5, and the hinge
// has no horizontal reaction.
TEST_F(RenderTest, SolvingFirstShowsTheReactionValues) {
    std::string svg = (folder / "solved.svg").string();
    ASSERT_EQ(Render({triangle, svg, "--solve", "--size", "800x600"}), 0) << err.str();
    std::ifstream file(svg);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<text x=\"96\" y=\"524.47\">-5</text>"), std::string::npos);
    EXPECT_NE(text.find(">0</text>"), std::string::npos);
    EXPECT_NE(text.find("<text x=\"362.67\" y=\"524.47\">-5</text>"), std::string::npos);
    for (const char* name : {">V1<", ">H1<", ">V2<"})
        EXPECT_EQ(text.find(name), std::string::npos) << name;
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
    for (const char* name : {"old.png", "old.svg"}) {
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
        EXPECT_EQ(err.str(),
                  "quervale-cli: " + picture + ": cannot write the picture: File too large\n")
            << name;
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
