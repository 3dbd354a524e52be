// SPDX-License-Identifier: GPL-3.0-or-later
// The save file: exact bytes, every field through a round trip, each reader error, safe writes.
#include "../support/TempFolder.h"
#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"

#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;

// Puts CR LF after every given line, the save file's line end, so {"a", "b"} gives "a\r\nb\r\n".
// An empty list gives an empty string, and the result can be appended to another file text without
// a separator.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines)
        out += std::string(line) + "\r\n";
    return out;
}

// The model of the 28-line example: two nodes, one member, a downward force, a roller.
Model SmallModel() {
    Model model;
    // These two values are the second and third lines of kSmallModelText, so the example's origin
    // and the written text agree.
    model.view.SetOrigin(1440, 7200);
    // EXPECT rather than ASSERT, because a fatal assertion cannot return a value from this helper;
    // a refused Add still fails whichever test called it.
    EXPECT_TRUE(model.truss.Add(Node{0, 0}));
    EXPECT_TRUE(model.truss.Add(Node{4, 0}));
    EXPECT_TRUE(model.truss.Add(Member{0, {0, 0}, {4, 0}, 0}));
    EXPECT_TRUE(model.truss.Add(Force{4, 0, 10, 270}));
    EXPECT_TRUE(model.truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 0, 0}));
    return model;
}

const std::string kSmallModelText = Lines(
    {"1000", "1440", "7200", "2", "1",   "1",  "1", "1", "0",      "0", "4", "0",     "0", "0",
     "0",    "4",    "0",    "0", "270", "10", "4", "0", "roller", "0", "0", "False", "0", "0"});

// Folds a parse into one string, either its error or "(no error)". One EXPECT_EQ then checks both
// that the read failed and what it said.
std::string ReadError(const std::string& text) {
    Result<Model> read = ParseSaveFile(text);
    return read ? "(no error)" : read.error();
}

TEST(SaveFileText, WritesTheExamplesByteForByte) {
    EXPECT_EQ(SaveFileText(SmallModel()), kSmallModelText);
    // A new model writes only the eight header lines: scale 1000, origin 0 0 and every count 0. It
    // writes no settings section.
    EXPECT_EQ(SaveFileText(Model()), Lines({"1000", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST(SaveFileText, PutsTheSupportLinesRightAfterTheNodes) {
    Model model;
    ASSERT_TRUE(model.truss.Add(Node{1.5, -2}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Hinge, "", true, -10, 5, 1.5, -2}));
    EXPECT_EQ(SaveFileText(model), Lines({"1000", "0", "0", "1", "0", "0", "1", "2", "1.5", "-2",
                                          "hinge", "-10", "5", "True", "1.5", "-2"}));
}

// The settings window shows a refused scale text in red and keeps using the last good scale;
// the file gets that scale, since the text would read back as the default scale instead.
TEST(SaveFileText, WritesTheScaleInForceForARefusedScaleText) {
    Model model;
    // An accepted text first, so 750 is the scale in force when each refused text follows.
    ASSERT_TRUE(model.view.SetScaleText("750"));
    // The refused texts are not a number, zero, a negative, a number past the double range, and
    // nothing at all.
    for (const char* refused : {"abc", "0", "-5", "1e99", ""}) {
        ASSERT_FALSE(model.view.SetScaleText(refused)) << refused;
        std::string text = SaveFileText(model);
        // The first line is cut at its line feed, so the CR of the CR LF pair is still on it.
        EXPECT_EQ(text.substr(0, text.find('\n')), "750\r") << refused;
        Result<Model> read = ParseSaveFile(text);
        ASSERT_TRUE(read) << read.error();
        // Reading back gives an accepted scale of 750, not the refused text, so the file opens as
        // the window last showed it working.
        EXPECT_EQ(read.value().view.scale(), 750) << refused;
        EXPECT_TRUE(read.value().view.scaleAccepted()) << refused;
    }
}

TEST(SaveFileRoundTrip, KeepsEveryField) {
    Model model;
    // A scale text may carry words after its number; the text is kept whole and the scale comes
    // from the leading number.
    ASSERT_TRUE(model.view.SetScaleText("750 twips"));
    model.view.SetOrigin(1234.5, -6.25);
    ASSERT_TRUE(model.truss.Add(Node{1.0 / 3, -2e-7}));
    ASSERT_TRUE(model.truss.Add(Member{0.125, {1, 2}, {3, 4}, -7.0710678118654755}));
    ASSERT_TRUE(model.truss.Add(Force{1, 2, -10.5, 33.3}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Hinge, "", true, -1e20, 6.2e-10, 3, 4}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Roller, "", false, 7, -2.5, 5, 6}));

    Result<Model> read = ParseSaveFile(SaveFileText(model));
    ASSERT_TRUE(read) << read.error();
    const Model& back = read.value();
    EXPECT_EQ(back.view.scaleText(), "750 twips");
    EXPECT_EQ(back.view.scale(), 750);
    EXPECT_EQ(back.view.originX(), 1234.5);
    EXPECT_EQ(back.view.originY(), -6.25);
    // One hinge needs two labels and one roller needs one, so three.
    EXPECT_EQ(back.truss.reactionLabelCount(), 3);
    // Numbers are written with 15 significant digits, so 1/3 reads back as a nearby double. The
    // test compares the written forms rather than the exact bits.
    EXPECT_EQ(GeneralNumberText(back.truss.node(1).X), GeneralNumberText(1.0 / 3));
    EXPECT_EQ(back.truss.node(1).Y, -2e-7);
    const Member& m = back.truss.member(1);
    EXPECT_EQ(m.Reserved, 0.125);
    EXPECT_EQ(m.End2.Y, 4);
    // -7.0710678118654755 is cut to 15 significant digits and rounded, which gives this text.
    EXPECT_EQ(GeneralNumberText(m.Thrust), "-7.07106781186548");
    EXPECT_EQ(back.truss.force(1).Magnitude, -10.5);
    EXPECT_EQ(back.truss.force(1).Angle, 33.3);
    const Support& s = back.truss.support(1);
    EXPECT_EQ(KindWord(s), "hinge");
    EXPECT_TRUE(s.Solved);
    EXPECT_EQ(s.H, -1e20);
    EXPECT_EQ(s.V, 6.2e-10);
    EXPECT_FALSE(back.truss.support(2).Solved);
    EXPECT_EQ(back.truss.support(2).H, 7);
    // Writing the read model gives the same bytes as writing the original, so a 15-digit number
    // reads back to a value that is written the same way again.
    EXPECT_EQ(SaveFileText(back), SaveFileText(model));
}

// The largest double saves as 1.79769313486232E+308, which is past it: the file must open
// again with the same values, while a larger number is still refused.
TEST(SaveFileRoundTrip, KeepsTheLargestDoubles) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    Model model;
    model.view.SetOrigin(kLargest, -kLargest);
    ASSERT_TRUE(model.truss.Add(Node{-kLargest, kLargest}));
    ASSERT_TRUE(model.truss.Add(Member{0, {-kLargest, kLargest}, {kLargest, 0}, -kLargest}));
    ASSERT_TRUE(model.truss.Add(Force{kLargest, -kLargest, -kLargest, kLargest}));
    ASSERT_TRUE(model.truss.Add(
        Support{SupportKind::Hinge, "", true, kLargest, -kLargest, -kLargest, kLargest}));
    const std::string text = SaveFileText(model);
    ASSERT_NE(text.find("\r\n-1.79769313486232E+308\r\n"), std::string::npos);

    // The reader must take that slight overshoot as the largest double, or a file this program
    // wrote would not open again.
    Result<Model> read = ParseSaveFile(text);
    ASSERT_TRUE(read) << read.error();
    const Model& back = read.value();
    EXPECT_EQ(back.view.originX(), kLargest);
    EXPECT_EQ(back.view.originY(), -kLargest);
    EXPECT_EQ(back.truss.node(1).X, -kLargest);
    EXPECT_EQ(back.truss.member(1).End2.X, kLargest);
    EXPECT_EQ(back.truss.member(1).Thrust, -kLargest);
    EXPECT_EQ(back.truss.force(1).Magnitude, -kLargest);
    EXPECT_EQ(back.truss.force(1).Angle, kLargest);
    EXPECT_EQ(back.truss.support(1).H, kLargest);
    EXPECT_EQ(back.truss.support(1).V, -kLargest);
    EXPECT_EQ(SaveFileText(back), text);

    std::string larger = text;
    larger.replace(larger.find("-1.79769313486232E+308"), 22, "-1.8E+308");
    EXPECT_EQ(ReadError(larger), "line 3: -1.8E+308 is not a usable number");
}

TEST(SaveFileReader, ReadsByTheReadingRules) {
    std::string text = kSmallModelText;
    // Each edit targets the first occurrence, which is the one line meant: the force angle, the
    // support kind, the origin x and the solved flag.
    text.replace(text.find("270\r\n"), 5, " 270 \r\n"); // blanks around a number
    text.replace(text.find("roller"), 6, "roller  ");   // blanks after a word
    text.replace(text.find("1440"), 4, "");             // an empty number line reads 0
    text.replace(text.find("False"), 5, "true");        // only "True" is true
    text += "lines after the last are not read\r\n";
    Result<Model> read = ParseSaveFile(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().view.originX(), 0);
    EXPECT_EQ(read.value().truss.force(1).Angle, 270);
    EXPECT_EQ(read.value().truss.force(1).Magnitude, 10);
    EXPECT_EQ(KindWord(read.value().truss.support(1)), "roller");
    EXPECT_FALSE(read.value().truss.support(1).Solved);
    // The model read back writes the same bytes as the small model with origin x set to 0. The
    // blanks and the lowercase "true" are not kept.
    EXPECT_EQ(SaveFileText(read.value()), SaveFileText([] {
                  Model m = SmallModel();
                  m.view.SetOrigin(0, 7200);
                  return m;
              }()));
}

// Each number line holds a number and nothing else, in any form the writer or the number rule
// gives; the scale line is free text and keeps its leading-number rule.
TEST(SaveFileReader, TakesEveryNumberFormAndNothingElse) {
    auto withOrigin = [](const char* x) {
        return Lines({"750 twips", x, "0", "0", "0", "0", "0", "0"});
    };
    struct Accepted {
        const char* line;
        double value;
    };
    for (const Accepted& c : std::initializer_list<Accepted>{
             {"-7.07106781186548", -7.07106781186548},
             {"1E-05", 1e-5},
             {"1E+15", 1e15},
             {"-1.5E-100", -1.5e-100},
             {".5", 0.5},
             {"5.", 5},
             {"2e3", 2000},
             {"+3", 3},
             {"007", 7},
             {" \t12 \t", 12},
             {"- 1 000 . 5 e 1", -10005}, // the number rule passes over blanks anywhere
             {"1e-400", 0},               // too small to tell from 0, as the number rule reads it
             {"", 0},
             {"   ", 0},
         }) {
        Result<Model> read = ParseSaveFile(withOrigin(c.line));
        ASSERT_TRUE(read) << c.line << ": " << read.error();
        EXPECT_EQ(read.value().view.originX(), c.value) << c.line;
        EXPECT_EQ(read.value().view.scale(), 750);
    }
    // These are refused as not a number at all, with the text quoted. An overflowing number such
    // as 1e999 gets a different error, "not a usable number", and is shown without quotes.
    for (const char* refused :
         {"NaN", "Infinity", "-Infinity", "nan", "inf", "1e", "1e+", "-", "+", ".", "..5", "1.2.3",
          "1,5", "0x10", "12abc", "3 nodes", "1e5e3", "5-", "\xD9\xA1"})
        EXPECT_EQ(ReadError(withOrigin(refused)),
                  "line 2: \"" + std::string(refused) + "\" is not a number")
            << refused;
}

TEST(SaveFileReader, QuotesAtMostFortyCharactersOfABadLine) {
    // Exactly 40 characters are quoted in full; the 41-character case next shows the cut and the
    // appended mark.
    const std::string forty(40, 'x');
    // A million digits form a valid number that overflows. It therefore gets the unquoted "not a
    // usable number" error, still cut to 40 characters.
    const std::string digits(1 << 20, '7');
    struct Case {
        std::string line;
        std::string error;
    };
    const Case cases[] = {
        {forty, "line 4: \"" + forty + "\" is not a number"},
        {forty + "y", "line 4: \"" + forty + "\xE2\x80\xA6\" is not a number"},
        {"  " + forty + "  ", "line 4: \"" + forty + "\" is not a number"},
        // Characters, not bytes: 41 two-byte letters lose the last whole one.
        {[] {
             std::string s;
             for (int i = 0; i < 41; ++i)
                 s += "\xC3\xB6";
             return s;
         }(),
         "line 4: \"" +
             [] {
                 std::string s;
                 for (int i = 0; i < 40; ++i)
                     s += "\xC3\xB6";
                 return s;
             }() +
             "\xE2\x80\xA6\" is not a number"},
        // Latin-1 is shown as UTF-8; control characters, an escape among them, as U+FFFD.
        {"r\xF6ller", "line 4: \"r\xC3\xB6ller\" is not a number"},
        {"\x1B[31mred\x07\x85",
         "line 4: \"\xEF\xBF\xBD[31mred\xEF\xBF\xBD\xEF\xBF\xBD\" is not a number"},
        {"1\r", "line 4: \"1\xEF\xBF\xBD\" is not a number"}, // a line that ended in CR CR LF
        {"\x1B]0;\xC2\x9B", "line 4: \"\xEF\xBF\xBD]0;\xEF\xBF\xBD\" is not a number"},
        {digits, "line 4: " + std::string(40, '7') + "\xE2\x80\xA6 is not a usable number"},
    };
    for (const Case& c : cases) {
        std::string text =
            Lines({"1000", "0", "0"}) + c.line + "\r\n" + Lines({"0", "0", "0", "0"});
        EXPECT_EQ(ReadError(text), c.error);
    }
}

TEST(SaveFileReader, ReadsEveryExampleAndWritesItBackByteForByte) {
    // QUERVALE_SOURCE_DIR is a build-time string macro joined with "/examples" by literal
    // concatenation. Files of any other extension in the folder are skipped.
    for (const auto& entry : fs::directory_iterator(QUERVALE_SOURCE_DIR "/examples")) {
        if (entry.path().extension() != ".qvf")
            continue;
        Result<Model> read = ReadSaveFile(entry.path().string());
        ASSERT_TRUE(read) << entry.path() << ": " << read.error();
        EXPECT_GT(read.value().truss.nodeCount(), 0) << entry.path();
        // The file is read in binary mode so its CR LF pairs reach the comparison unchanged.
        std::ifstream file(entry.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // Every example must come back byte for byte, so any change to the writer's number format
        // or line order shows up here.
        EXPECT_EQ(SaveFileText(read.value()), bytes) << entry.path();
    }
}

// The settings section after the records: what each text reads as, and the bytes it writes
// back; or the refusal, by its line (the small model's records end at line 28).
TEST(SaveFileSettings, ReadsKeepsAndRefusesByLine) {
    struct Case {
        std::string section;
        // The expected settings. Going by the cases, a default AnalysisSettings has default EA 1,
        // empty units and no extra keys.
        AnalysisSettings read;
        std::string writtenBack; // the section as written again; "=" for the same bytes
        // When not empty, the read must fail with exactly this text, and the other fields are not
        // used.
        std::string error;
    };
    const Case cases[] = {
        {"", {}, "=", ""},
        // What readers before the section ignored, they still ignore.
        {Lines({"", "anything at all", "=x"}), {}, "", ""},
        {Lines({"[settings]", "DefaultEA=210000", "ForceUnit=kN", "LengthUnit=m"}),
         {210000, "kN", "m", {}},
         "=",
         ""},
        {Lines({" [settings] ", "", " LengthUnit = mm ", "Colour=blue", "DefaultEA=2.5E+05",
                "Grid=", "Note=a=b"}),
         {250000, "", "mm", {{"Colour", "blue"}, {"Grid", ""}, {"Note", "a=b"}}},
         Lines({"[settings]", "DefaultEA=250000", "LengthUnit=mm", "Colour=blue",
                "Grid=", "Note=a=b"}),
         ""},
        // Settings equal to a new model's write no section.
        {Lines({"[settings]", "DefaultEA=1", "ForceUnit="}), {}, "", ""},
        // Latin-1 is read as the rest of the file is.
        {Lines({"[settings]", "ForceUnit=\xB5N"}),
         {1, "\xC2\xB5N", "", {}},
         Lines({"[settings]", "ForceUnit=\xC2\xB5N"}),
         ""},
        {Lines({"[settings]"}) + "ForceUnit=" + std::string(32, 'N') + "\r\n",
         {1, std::string(32, 'N'), "", {}},
         "=",
         ""},
        {Lines({"[settings]", "DefaultEA=0"}),
         {},
         "",
         "line 30: the default EA 0 is not a finite number above 0"},
        {Lines({"[settings]", "ForceUnit=kN", "DefaultEA=-5"}),
         {},
         "",
         "line 31: the default EA -5 is not a finite number above 0"},
        {Lines({"[settings]", "DefaultEA="}),
         {},
         "",
         "line 30: the default EA \"\" is not a number"},
        {Lines({"[settings]", "DefaultEA=1e999"}),
         {},
         "",
         "line 30: the default EA 1e999 is not a finite number above 0"},
        {Lines({"[settings]", "DefaultEA=stiff"}),
         {},
         "",
         "line 30: the default EA \"stiff\" is not a number"},
        {Lines({"[settings]", "DefaultEA=NaN"}),
         {},
         "",
         "line 30: the default EA \"NaN\" is not a number"},
        {Lines({"[settings]"}) + "ForceUnit=" + std::string(33, 'N') + "\r\n",
         {},
         "",
         "line 30: the force unit \"" + std::string(33, 'N') + "\" is longer than 32 characters"},
        {Lines({"[settings]", "LengthUnit=m\x1B[2J"}),
         {},
         "",
         "line 30: the length unit \"m\xEF\xBF\xBD[2J\" holds a control character"},
        {Lines({"[settings]", "Colour=bl\tue"}),
         {},
         "",
         "line 30: the setting \"Colour=bl\xEF\xBF\xBDue\" holds a control character"},
        {Lines({"[settings]", "ForceUnit=kN", "ForceUnit=N"}),
         {},
         "",
         "line 31: ForceUnit is given twice"},
        {Lines({"[settings]", "kN"}), {}, "", "line 30: \"kN\" is not a setting: Key=Value"},
        {Lines({"[settings]", "=kN"}), {}, "", "line 30: \"=kN\" is not a setting: Key=Value"},
    };
    for (const Case& c : cases) {
        // Each section is appended after the small model's 28 lines, so error lines count from
        // there.
        Result<Model> read = ParseSaveFile(kSmallModelText + c.section);
        if (!c.error.empty()) {
            EXPECT_EQ(ReadError(kSmallModelText + c.section), c.error) << c.section;
            continue;
        }
        ASSERT_TRUE(read) << c.section << ": " << read.error();
        EXPECT_EQ(read.value().settings, c.read) << c.section;
        // When writtenBack is "=", the section must come back unchanged; otherwise it must come
        // back in exactly the normalised form given.
        EXPECT_EQ(SaveFileText(read.value()),
                  kSmallModelText + (c.writtenBack == "=" ? c.section : c.writtenBack))
            << c.section;
    }
}

// A member's own EA rides in the member record, which every file has; a model with only that
// saves with no section.
TEST(SaveFileSettings, KeepsAMembersOwnEaInItsRecord) {
    Model model = SmallModel();
    Member stiff = model.truss.member(1);
    // The member's Reserved field carries its own EA. Exchange puts the edited copy back as member
    // 1.
    stiff.Reserved = 2.5e5;
    model.truss.Exchange(1, stiff);
    std::string text = SaveFileText(model);
    // An EA held only in a member record is no setting, so no section is written.
    EXPECT_EQ(text.find("[settings]"), std::string::npos);
    Result<Model> read = ParseSaveFile(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().truss.member(1).Reserved, 2.5e5);
}

TEST(SaveFileReader, AcceptsBareLineFeedsAndLatin1) {
    // There are eight header lines with one node and one support, then the node (2, 3) and the
    // support. Line feeds alone end lines, and the last line has none.
    std::string text = "1000\n0\n0\n1\n0\n0\n1\n1\n2\n3\n"
                       "r\xF6ller\n0\n0\nTrue\n2\n3"; // no line end after the last line
    Result<Model> read = ParseSaveFile(text);
    ASSERT_TRUE(read) << read.error();
    // The single Latin-1 byte is converted to its two-byte UTF-8 form when read.
    EXPECT_EQ(KindWord(read.value().truss.support(1)), "r\xC3\xB6ller");
    EXPECT_TRUE(read.value().truss.support(1).Solved);
}

TEST(SaveFileReader, CorrectsAStoredReactionLabelCount) {
    std::string text = kSmallModelText;
    text.replace(text.find("1\r\n0\r\n0\r\n4"), 1, "7"); // line 8 says 7 labels, a roller has 1
    Result<Model> read = ParseSaveFile(text);
    ASSERT_TRUE(read) << read.error();
    // The stored count is not trusted. It is worked out again from the supports, and a roller
    // needs one label.
    EXPECT_EQ(read.value().truss.reactionLabelCount(), 1);
}

TEST(SaveFileReader, SaysWhatIsWrongAndWhere) {
    std::string truncated = kSmallModelText;
    for (int line = 0; line < 13; ++line) // the file ends after the first member line
        truncated = truncated.substr(truncated.find('\n') + 1);
    truncated = kSmallModelText.substr(0, kSmallModelText.size() - truncated.size());
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "line 1: the file ends here, but a save file has at least 8 lines"},
        {Lines({"1000", "0", "0"}),
         "line 4: the file ends here, but a save file has at least 8 lines"},
        {Lines({"1000", "0", "0", "40000", "0", "0", "0", "0"}),
         "line 4: count 40000 is outside 0 to 32767"},
        {Lines({"1000", "0", "0", "0", "-1", "0", "0", "0"}),
         "line 5: count -1 is outside 0 to 32767"},
        {Lines({"1000", "0", "0", "1", "0", "0", "0", "0", "1e999", "0"}),
         "line 9: 1e999 is not a usable number"},
        {Lines({"1000", "0", "-1E400", "0", "0", "0", "0", "0"}),
         "line 3: -1E400 is not a usable number"},
        {truncated, "line 14: the file ends here, but its counts call for 28 lines"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.text), c.error);
}

// Real files say "hinge" or "roller"; a kind word longer than 64 characters, in UTF-8 or in
// Latin-1, or one that holds a control character is refused by its line. Any other text is kept
// as it was written.
TEST(SaveFileReader, RefusesKindWordsTooLongOrHoldingControls) {
    // Concatenates text the given number of times. The two-byte letters below use it to reach
    // exact character counts.
    auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // A kind word may hold 64 characters, but an error quotes at most 40 of them followed by the
    // mark.
    const std::string tooLong = "line 23: the support kind \"" + std::string(40, 'W') +
                                "\xE2\x80\xA6\" is longer than 64 characters";
    auto control = [](const std::string& shown) {
        return "line 23: the support kind \"" + shown + "\" holds a control character";
    };
    struct Case {
        std::string word;
        std::string error; // empty: read, the word kept as read
        std::string kept;
    };
    // The limit counts characters, not bytes: 64 two-byte letters are kept, 65 are refused.
    // Sixty-four Latin-1 bytes are converted to 64 two-byte letters and kept.
    const Case cases[] = {
        {std::string(64, 'W'), "", std::string(64, 'W')},
        {std::string(65, 'W'), tooLong, ""},
        {std::string(1 << 20, 'W'), tooLong, ""},
        {repeat("\xC3\xA9", 64), "", repeat("\xC3\xA9", 64)},
        {repeat("\xC3\xA9", 65),
         "line 23: the support kind \"" + repeat("\xC3\xA9", 40) +
             "\xE2\x80\xA6\" is longer than 64 characters",
         ""},
        {std::string(64, '\xE9'), "", repeat("\xC3\xA9", 64)}, // Latin-1
        {"<h1>Headline</h1>", "", "<h1>Headline</h1>"},
        {"rol\x1B[2Jler", control("rol\xEF\xBF\xBD[2Jler"), ""},
        {"rol\tler", control("rol\xEF\xBF\xBDler"), ""},
        {"rol\xC2\x85ler", control("rol\xEF\xBF\xBDler"), ""}, // C1 in UTF-8
        {"r\x85ller", control("r\xEF\xBF\xBDller"), ""},       // C1 in Latin-1
    };
    for (const Case& c : cases) {
        std::string text = kSmallModelText;
        text.replace(text.find("roller"), 6, c.word);
        Result<Model> read = ParseSaveFile(text);
        if (c.error.empty()) {
            ASSERT_TRUE(read) << read.error();
            EXPECT_EQ(KindWord(read.value().truss.support(1)), c.kept);
        } else {
            // Only the first 80 bytes of a word go into a failure message, so a million-character
            // case does not flood the test output.
            EXPECT_EQ(ReadError(text), c.error) << c.word.substr(0, 80);
        }
    }
}

TEST(SaveFileReader, RefusesMoreReactionLabelsThanTheLimit) {
    std::string text = Lines({"1000", "0", "0", "0", "0", "0", "16384", "0"});
    for (int i = 0; i < 16384; ++i)
        text += Lines({"hinge", "0", "0", "False", "0", "0"});
    EXPECT_EQ(ReadError(text), "line 98307: the supports need more than 32767 reaction labels");
}

TEST_F(TempFolder, WriteThenReadAFile) {
    // The TempFolder fixture gives the test its own folder, and Contents reads a file back as
    // text.
    fs::path path = folder / "bridge.qvf";
    ASSERT_TRUE(WriteSaveFile(SmallModel(), path.string()));
    EXPECT_EQ(Contents(path), kSmallModelText);
    Result<Model> read = ReadSaveFile(path.string());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().truss.memberCount(), 1);
    EXPECT_EQ(fs::directory_iterator(folder)->path(), path); // no temporary left behind
}

TEST_F(TempFolder, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    fs::path path = folder / "bridge.qvf";
    {
        std::ofstream old(path, std::ios::binary);
        old << "old contents";
    }
    // A file-size limit makes the write fail half way, as a full disk would, even for root.
    struct rlimit previous {};
    // The current limit is saved so it can be restored for the rest of the test run.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default, passing the file-size limit sends SIGXFSZ, which ends the process. With the
    // signal ignored, the write fails with an error that WriteSaveFile can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = previous;
    // Forty bytes is well short of the small model's 28 lines, so the write fails part way.
    tiny.rlim_cur = 40;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Status written = WriteSaveFile(SmallModel(), path.string());
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(written);
    // This is the system's message for a write past the file-size limit, passed through as the
    // error text.
    EXPECT_EQ(written.error(), "File too large");
    EXPECT_EQ(Contents(path), "old contents");
    // Only the old file remains in the folder, so no part-written file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(TempFolder, WritingToABadPathSaysWhy) {
    Status noFolder = WriteSaveFile(SmallModel(), (folder / "missing" / "a.qvf").string());
    ASSERT_FALSE(noFolder);
    EXPECT_EQ(noFolder.error(), "No such file or directory");
    Status empty = WriteSaveFile(SmallModel(), "");
    ASSERT_FALSE(empty);
    // An empty path is refused with a message of its own rather than a system error.
    EXPECT_EQ(empty.error(), "the path is empty");
    fs::create_directory(folder / "taken.qvf");
    // A folder already holding the target name makes the write fail, and the folder is left as it
    // was.
    EXPECT_FALSE(WriteSaveFile(SmallModel(), (folder / "taken.qvf").string()));
    EXPECT_TRUE(fs::is_directory(folder / "taken.qvf"));
}

TEST_F(TempFolder, ReadingAMissingFileOrAFolderFails) {
    Result<Model> missing = ReadSaveFile((folder / "none.qvf").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
    // Only that reading a folder or an empty path fails is checked, not what the error says.
    EXPECT_FALSE(ReadSaveFile(folder.string()));
    EXPECT_FALSE(ReadSaveFile(""));
}

} // namespace
} // namespace quervale
