// Save-file parsing: values one per line in a fixed order, checked as they are read.
#include "io/SaveFileReader.h"

#include "model/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quervale {

namespace {

constexpr int kHeaderLines = 8;

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        if (length == 0 || i + length > s.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::string Decode(std::string_view line) {
    if (IsValidUtf8(line))
        return std::string(line);
    std::string out;
    for (char ch : line) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string_view TrimBlanks(std::string_view s) {
    const char* blanks = " \t";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    std::size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

struct ReadFailure {
    std::string message;
};

// Hands out the lines of the text one at a time and knows which line it is on, so that every
// complaint can name it.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {}

    void ExpectTotal(long total) { expectedTotal_ = total; }

    std::string_view Next() {
        ++lineNumber_;
        if (rest_.empty())
            Fail("the file ends here, but " + Expectation());
        std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    double Number() {
        std::string_view line = Next();
        std::optional<double> value = ReadNumber(line);
        if (!value)
            Fail(std::string(TrimBlanks(line)) + " is not a usable number");
        return *value;
    }

    int Count() {
        double value = RoundHalfEven(Number());
        if (value < 0 || value > kMaxCount)
            Fail("count " + GeneralNumberText(value) + " is outside 0 to " +
                 std::to_string(kMaxCount));
        return static_cast<int>(value);
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw ReadFailure{"line " + std::to_string(lineNumber_) + ": " + what};
    }

private:
    std::string Expectation() const {
        if (expectedTotal_ == 0)
            return "a save file has at least " + std::to_string(kHeaderLines) + " lines";
        return "its counts call for " + std::to_string(expectedTotal_) + " lines";
    }

    std::string_view rest_;
    long lineNumber_ = 0;
    long expectedTotal_ = 0;
};

Model Parse(std::string_view bytes) {
    LineCursor lines(bytes);
    Model model;
    Truss& truss = model.truss;
    (void)model.view.SetScaleText(Decode(lines.Next()));
    double originX = lines.Number();
    double originY = lines.Number();
    model.view.SetOrigin(originX, originY);
    int nodeCount = lines.Count();
    int memberCount = lines.Count();
    int forceCount = lines.Count();
    int supportCount = lines.Count();
    lines.Count(); // the reaction-label count follows from the supports themselves
    lines.ExpectTotal(kHeaderLines + 2L * nodeCount + 6L * memberCount + 4L * forceCount +
                      6L * supportCount);

    for (int i = 0; i < nodeCount; ++i) {
        Node n;
        n.X = lines.Number();
        n.Y = lines.Number();
        (void)truss.AddNode(n);
    }
    for (int i = 0; i < memberCount; ++i) {
        Member m;
        m.Reserved = lines.Number();
        m.End1.X = lines.Number();
        m.End1.Y = lines.Number();
        m.End2.X = lines.Number();
        m.End2.Y = lines.Number();
        m.Thrust = lines.Number();
        (void)truss.AddMember(m);
    }
    for (int i = 0; i < forceCount; ++i) {
        Force f;
        f.Angle = lines.Number();
        f.Magnitude = lines.Number();
        f.X = lines.Number();
        f.Y = lines.Number();
        (void)truss.AddForce(f);
    }
    for (int i = 0; i < supportCount; ++i) {
        Support s;
        SetKindFromWord(s, Decode(TrimBlanks(lines.Next())));
        if (truss.reactionLabelCount() + ReactionLabelsOf(s) > kMaxCount)
            lines.Fail("the supports need more than " + std::to_string(kMaxCount) +
                       " reaction labels");
        s.H = lines.Number();
        s.V = lines.Number();
        s.Solved = TrimBlanks(lines.Next()) == "True";
        s.X = lines.Number();
        s.Y = lines.Number();
        (void)truss.AddSupport(s);
    }
    return model;
}

} // namespace

Result<Model> ParseSaveFile(std::string_view bytes) {
    try {
        return Parse(bytes);
    } catch (const ReadFailure& failure) {
        return Error{failure.message};
    }
}

Result<Model> ReadSaveFile(const std::string& path) {
    if (path.empty())
        return Error{"the path is empty"};
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return Error{"it is a folder, not a file"};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Error{std::strerror(errno)};
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad())
        return Error{std::strerror(errno)};
    return ParseSaveFile(contents.str());
}

} // namespace quervale
