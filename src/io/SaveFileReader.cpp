// SPDX-License-Identifier: GPL-3.0-or-later
// Save-file parsing: values one per line in a fixed order, checked as they are read.
#include "io/SaveFileReader.h"

#include "model/NumberText.h"
#include "model/SettingValues.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quervale {

namespace {

constexpr int kHeaderLines = 8;

// The length of the UTF-8 sequence that starts with this byte; 0 for a byte that starts none.
std::size_t Utf8Length(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t length = Utf8Length(static_cast<unsigned char>(s[i]));
        if (length == 0 || i + length > s.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// Puts the UTF-8 for a Latin-1 character at out, and gives the end of what it put.
char* PutLatin1(char* out, unsigned char c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Hands the line to use as text: the line itself when it is valid UTF-8, else its Latin-1
// reading, which lives only as long as the call. A line may be as long as the file, so it is
// not copied when it need not be.
template <class Use> void AsText(std::string_view line, Use use) {
    if (IsValidUtf8(line)) {
        use(line);
        return;
    }
    auto upper = std::count_if(line.begin(), line.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    std::string latin1(line.size() + static_cast<std::size_t>(upper), '\0');
    char* out = latin1.data();
    for (char c : line)
        out = PutLatin1(out, static_cast<unsigned char>(c));
    use(std::string_view(latin1));
}

std::string_view TrimBlanks(std::string_view s) {
    const char* blanks = " \t";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    std::size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Whether the character at i of a line read as UTF-8 (when utf8, and the line is valid UTF-8)
// or as Latin-1 is a control: C0 and DEL, then C1, U+0080 to U+009F.
bool IsControlAt(std::string_view line, std::size_t i, bool utf8) {
    auto c = static_cast<unsigned char>(line[i]);
    return c < 0x20 || c == 0x7F ||
           (utf8 ? c == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0
                 : c >= 0x80 && c < 0xA0);
}

// How a line shows in a message: blanks around it trimmed, at most kShownCharacters
// characters, read as the line's text is (UTF-8, else Latin-1), with control characters shown
// as U+FFFD so that a binary file cannot work the terminal or upset the message box.
constexpr std::size_t kShownCharacters = 40;

std::string Shown(std::string_view line) {
    line = TrimBlanks(line);
    const bool utf8 = IsValidUtf8(line);
    std::string out;
    std::array<char, 2> buffer{};
    std::size_t i = 0;
    for (std::size_t count = 0; i < line.size() && count < kShownCharacters; ++count) {
        auto c = static_cast<unsigned char>(line[i]);
        std::size_t length = utf8 ? Utf8Length(c) : 1;
        if (IsControlAt(line, i, utf8))
            out += "\xEF\xBF\xBD";
        else if (utf8)
            out += line.substr(i, length);
        else
            out.append(buffer.data(),
                       static_cast<std::size_t>(PutLatin1(buffer.data(), c) - buffer.data()));
        i += length;
    }
    if (i < line.size())
        out += "\xE2\x80\xA6";
    return out;
}

// Why a support's kind word, blanks trimmed, cannot be read, in characters as the line reads
// (UTF-8, else Latin-1); nothing when it can.
std::optional<std::string> KindWordRefusal(std::string_view word) {
    auto refused = [&](const std::string& why) {
        return "the support kind \"" + Shown(word) + "\" " + why;
    };
    auto tooLong = [&] {
        return refused("is longer than " + std::to_string(kMaxKindWordCharacters) + " characters");
    };
    // No character takes more than four bytes, whichever way the line reads.
    if (word.size() > 4 * kMaxKindWordCharacters)
        return tooLong();
    const bool utf8 = IsValidUtf8(word);
    std::size_t count = 0;
    for (std::size_t i = 0; i < word.size(); ++count) {
        if (IsControlAt(word, i, utf8))
            return refused("holds a control character");
        i += utf8 ? Utf8Length(static_cast<unsigned char>(word[i])) : 1;
    }
    if (count > kMaxKindWordCharacters)
        return tooLong();
    return std::nullopt;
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

    bool AtEnd() const { return rest_.empty(); }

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

    // A line that holds text is not a number: a file whose number lines hold text is not a
    // save file, and reading its text as 0 would load it as an empty model.
    double Number() {
        std::string_view line = Next();
        WholeNumber number = ReadWholeNumber(line);
        switch (number.kind) {
        case WholeNumber::Kind::Number:
            break;
        case WholeNumber::Kind::NotANumber:
            Fail("\"" + Shown(line) + "\" is not a number");
        case WholeNumber::Kind::NotUsable:
            Fail(Shown(line) + " is not a usable number");
        }
        return number.value;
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

bool HoldsControl(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (IsControlAt(utf8, i, true))
            return true;
    return false;
}

// The trailing section: "[settings]", then one "Key=Value" a line. Readers before it stopped
// after the counted records, so they open such a file as they always did; lines after the
// records that do not begin with the marker are still passed over as they always were.
void ReadSettings(LineCursor& lines, AnalysisSettings& settings) {
    if (lines.AtEnd() || TrimBlanks(lines.Next()) != kSettingsMarker)
        return;
    bool seenEa = false;
    bool seenForce = false;
    bool seenLength = false;
    while (!lines.AtEnd()) {
        std::string_view raw = lines.Next();
        if (TrimBlanks(raw).empty())
            continue;
        AsText(raw, [&](std::string_view line) {
            std::size_t equals = line.find('=');
            std::string_view key = TrimBlanks(line.substr(0, equals));
            if (equals == std::string_view::npos || key.empty())
                lines.Fail("\"" + Shown(line) + "\" is not a setting: Key=Value");
            std::string_view value = TrimBlanks(line.substr(equals + 1));
            auto once = [&](bool& seen) {
                if (seen)
                    lines.Fail(std::string(key) + " is given twice");
                seen = true;
            };
            auto unit = [&](std::string& to, const char* name) {
                if (std::optional<std::string> refusal = UnitTextRefusal(value))
                    lines.Fail(std::string("the ") + name + " \"" + Shown(value) + "\" " +
                               *refusal);
                to = value;
            };
            if (key == kDefaultEaKey) {
                once(seenEa);
                WholeNumber number = ReadWholeNumber(value);
                // Blanks alone read as 0 elsewhere, but here they are a value left out.
                if (number.kind == WholeNumber::Kind::NotANumber || value.empty())
                    lines.Fail("the default EA \"" + Shown(value) + "\" is not a number");
                if (number.kind == WholeNumber::Kind::NotUsable || !IsUsableEa(number.value))
                    lines.Fail("the default EA " + Shown(value) +
                               " is not a finite number above 0");
                // As it reads back from the file, so that saving again gives the same bytes.
                settings.defaultEa = FifteenDigitValue(number.value);
            } else if (key == kForceUnitKey) {
                once(seenForce);
                unit(settings.forceUnit, "force unit");
            } else if (key == kLengthUnitKey) {
                once(seenLength);
                unit(settings.lengthUnit, "length unit");
            } else {
                // Written back as read, so it must stay one line that shows as it is.
                if (HoldsControl(line))
                    lines.Fail("the setting \"" + Shown(line) + "\" holds a control character");
                settings.otherKeys.emplace_back(key, value);
            }
        });
    }
}

Model Parse(std::string_view bytes) {
    LineCursor lines(bytes);
    Model model;
    Truss& truss = model.truss;
    AsText(lines.Next(), [&](std::string_view text) { (void)model.view.SetScaleText(text); });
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
        (void)truss.Add(n);
    }
    for (int i = 0; i < memberCount; ++i) {
        Member m;
        m.Reserved = lines.Number();
        m.End1.X = lines.Number();
        m.End1.Y = lines.Number();
        m.End2.X = lines.Number();
        m.End2.Y = lines.Number();
        m.Thrust = lines.Number();
        (void)truss.Add(m);
    }
    for (int i = 0; i < forceCount; ++i) {
        Force f;
        f.Angle = lines.Number();
        f.Magnitude = lines.Number();
        f.X = lines.Number();
        f.Y = lines.Number();
        (void)truss.Add(f);
    }
    for (int i = 0; i < supportCount; ++i) {
        Support s;
        std::string_view word = TrimBlanks(lines.Next());
        if (std::optional<std::string> refusal = KindWordRefusal(word))
            lines.Fail(*refusal);
        AsText(word, [&](std::string_view text) { SetKindFromWord(s, text); });
        if (truss.reactionLabelCount() + ReactionLabelsOf(s) > kMaxCount)
            lines.Fail("the supports need more than " + std::to_string(kMaxCount) +
                       " reaction labels");
        s.H = lines.Number();
        s.V = lines.Number();
        s.Solved = TrimBlanks(lines.Next()) == "True";
        s.X = lines.Number();
        s.Y = lines.Number();
        (void)truss.Add(s);
    }
    ReadSettings(lines, model.settings);
    return model;
}

std::optional<std::string> ReadingRefusalOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return "it is a folder, not a file";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    if (info.st_size > kSaveFileSizeLimit)
        return "it is larger than any save file";
    return std::nullopt;
}

// The bytes of a file, in a buffer that is not cleared first: a file may be 64 MiB.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    std::string_view view() const { return {data.get(), size}; }
};

// The whole file behind the descriptor. The limit holds for a file that grows while it is read
// as much as for one that was too large to begin with.
Result<FileBytes> ReadOpenFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Error{std::strerror(errno)};
    if (std::optional<std::string> refusal = ReadingRefusalOf(info))
        return Error{*refusal};
    constexpr auto kLimit = static_cast<std::size_t>(kSaveFileSizeLimit);
    // One byte beyond the stated size lets the read that finds the end need no more room.
    std::size_t room = static_cast<std::size_t>(info.st_size) + 1;
    FileBytes bytes{std::make_unique_for_overwrite<char[]>(room)};
    for (;;) {
        if (bytes.size == room) {
            if (room > kLimit)
                return Error{"it is larger than any save file"};
            room = std::min(2 * room, kLimit + 1);
            auto larger = std::make_unique_for_overwrite<char[]>(room);
            std::copy_n(bytes.data.get(), bytes.size, larger.get());
            bytes.data = std::move(larger);
        }
        ssize_t got = ::read(fd, bytes.data.get() + bytes.size, room - bytes.size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Error{std::strerror(errno)};
        if (got == 0)
            break;
        bytes.size += static_cast<std::size_t>(got);
    }
    return bytes;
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
    // Opening can have effects of its own on a device (a tape rewinds, a watchdog starts), so
    // anything that is not plainly a file is refused before it is opened; the descriptor is
    // checked again below, since the path may have changed in between.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0) {
        if (std::optional<std::string> refusal = ReadingRefusalOf(named))
            return Error{*refusal};
    }
    // Without O_NONBLOCK a FIFO put at the path after the check would hold the open forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Error{std::strerror(errno)};
    Result<FileBytes> bytes = ReadOpenFile(fd);
    ::close(fd);
    if (!bytes)
        return Error{bytes.error()};
    return ParseSaveFile(bytes.value().view());
}

} // namespace quervale
