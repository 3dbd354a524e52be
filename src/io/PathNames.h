// SPDX-License-Identifier: GPL-3.0-or-later
// How a path is named to the user: its folder resolved as the kernel resolves it, its bytes
// shown as text; and text that can quote a file, shown on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace quervale {

// A path is opened as the user gave it, byte for byte; these two only name it.

// The path from the root with its folder resolved through links and "..", as the kernel
// resolved it when the file was opened, and its own name kept (a link stays a link). The path
// from the root as it stands when its folder cannot be resolved.
std::string ResolvedPath(const std::string& path);

// The path as text to show: valid UTF-8 as it is, and each byte that is not, or that belongs to
// a control character, as \xNN.
std::string ShownPath(std::string_view path);

// What a terminal is given of text that can quote a file or a file name: as ShownPath shows
// it, but with its line ends (LF, CR LF) kept, so that a report keeps its lines while an escape
// sequence or a lone CR can neither work the terminal nor overwrite what it shows.
std::string EscapedForTerminal(std::string_view text);

} // namespace quervale
