// SPDX-License-Identifier: GPL-3.0-or-later
// The four kinds of element the elements window lists, in the order of its lists.
#pragma once

namespace quervale {

enum class ElementKind { Member, Node, Force, Support };

inline constexpr ElementKind kElementKinds[] = {ElementKind::Member, ElementKind::Node,
                                                ElementKind::Force, ElementKind::Support};

} // namespace quervale
