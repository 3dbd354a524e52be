// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the Help menu. Their lines end in CR LF, kLineEnd, as every text the program
// writes; the message box shows them with line feeds.
#pragma once

namespace quervale {

inline constexpr const char* kUsingTitle = "Info";
inline constexpr const char* kUsingText =
    "First, set the co-ordinate axes with the Origin menu.\r\n"
    "Then start by adding nodes(pin joints) by either clicking the Node menu or using the "
    "shortcut key F1.\r\n"
    "Put members, supports and forces in a similar manner and click Solve!\r\n"
    "Using shortcuts will save you a lot of time, but nodes and thus everything thereafter are "
    "forced at whole number co-ordinates.\r\n"
    "This limitation can be overcome by providing verbose input by actually clicking the "
    "required element's respective menu.";

inline constexpr const char* kAboutTitle = "About Quervale";
inline constexpr const char* kAboutText = "Author : Quervale contributors\r\n"
                                          "Contact : the Quervale issue tracker\r\n"
                                          "Blog : README.md in the Quervale sources";
// Follows the version line: the rights the program comes with.
inline constexpr const char* kLicenceText =
    "Licence : GPL-3.0-or-later. Quervale is free software: you may pass it on and change it "
    "under the terms of the GNU General Public License, version 3 or any later version. It "
    "comes with no warranty.";

} // namespace quervale
