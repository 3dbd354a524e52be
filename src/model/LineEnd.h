// SPDX-License-Identifier: GPL-3.0-or-later
// The line end of every text the program writes, and the same texts with the line ends that
// text widgets and terminals take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quervale {

// Save files, the report, the CSV file, the help texts and messages end their lines in CR LF.
inline constexpr std::string_view kLineEnd = "\r\n";

// The text with each CR LF as a bare line feed, as a text widget or a terminal shows it; a CR
// or a line feed alone stays as it is.
std::string WithLineFeeds(std::string_view text);

// The text with each line feed as CR LF: a widget's text as the program writes it.
std::string WithLineEnds(std::string_view text);

// The lines of a text split at each CR LF; a last line without one counts, an empty text has
// no lines.
std::vector<std::string_view> LinesOf(std::string_view text);

} // namespace quervale
