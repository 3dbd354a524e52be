// SPDX-License-Identifier: GPL-3.0-or-later
// Resolving a path's folder by the kernel's rules, and escaping what text or a terminal cannot
// show.
#include "io/PathNames.h"

#include <cstdio>
#include <filesystem>

namespace quervale {

namespace {

namespace fs = std::filesystem;

// The length of the well-formed UTF-8 sequence at the start of text (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when it is not one.
std::size_t SequenceLength(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte, which rules out what is not allowed
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

// C0 controls, DEL, and the C1 controls U+0080 to U+009F, which some terminals obey too.
bool IsControl(std::string_view sequence) {
    auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

void Escape(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
        out += escaped;
    }
}

// Each well-formed UTF-8 character as it is, but for controls; the rest as \xNN.
void AppendShown(std::string& out, std::string_view text) {
    while (!text.empty()) {
        std::size_t length = SequenceLength(text);
        std::string_view sequence = text.substr(0, length == 0 ? 1 : length);
        if (length == 0 || IsControl(sequence))
            Escape(out, sequence);
        else
            out += sequence;
        text.remove_prefix(sequence.size());
    }
}

} // namespace

std::string ResolvedPath(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error || !absolute.has_filename())
        return path;
    fs::path folder = fs::canonical(absolute.parent_path(), error);
    if (error)
        return absolute.string();
    return (folder / absolute.filename()).string();
}

std::string ShownPath(std::string_view path) {
    std::string shown;
    shown.reserve(path.size());
    AppendShown(shown, path);
    return shown;
}

std::string EscapedForTerminal(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    // No UTF-8 sequence holds a line feed byte, so the text can be cut at each one.
    for (;;) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        const bool crlf = end != std::string_view::npos && line.ends_with('\r');
        if (crlf)
            line.remove_suffix(1);
        AppendShown(shown, line);
        if (end == std::string_view::npos)
            return shown;
        shown += crlf ? "\r\n" : "\n";
        text.remove_prefix(end + 1);
    }
}

} // namespace quervale
