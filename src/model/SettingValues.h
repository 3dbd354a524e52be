// SPDX-License-Identifier: GPL-3.0-or-later
// Which unit names and stiffnesses a model's settings take, whether typed or read from a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quervale {

// A unit is a short label ("kN", "m", "lbf"); a longer text would only crowd every table header
// it stands in, and one from a hostile file would cost every list that shows it.
inline constexpr std::size_t kMaxUnitCharacters = 32;

// Why the UTF-8 text cannot name a unit, as the end of a sentence about it ("is longer than 32
// characters"); nothing when it can. Control characters are refused, since a unit is shown on
// the terminal, in message boxes and in table headers, and written back to the save file one
// line each.
std::optional<std::string> UnitTextRefusal(std::string_view text);

// A column's or a caption's name with its unit after it in brackets ("Force (kN)"), or the name
// alone when there is no unit, as tables and files without units have always had it.
std::string WithUnit(std::string_view name, std::string_view unit);

// Whether the value can be a stiffness: a finite number above zero.
bool IsUsableEa(double value);

} // namespace quervale
