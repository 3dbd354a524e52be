// SPDX-License-Identifier: GPL-3.0-or-later
// The four kinds of element, in the order of the elements window's lists, and the way from a
// kind known only when the program runs to the element's type.
#pragma once

#include "model/Force.h"
#include "model/Member.h"
#include "model/Node.h"
#include "model/Support.h"

#include <concepts>
#include <string_view>
#include <type_traits>

namespace quervale {

enum class ElementKind { Member, Node, Force, Support };

inline constexpr ElementKind kElementKinds[] = {ElementKind::Member, ElementKind::Node,
                                                ElementKind::Force, ElementKind::Support};

template <class T>
concept Element = std::same_as<T, Member> || std::same_as<T, Node> || std::same_as<T, Force> ||
    std::same_as<T, Support>;

template <Element T> constexpr ElementKind KindOf() {
    if constexpr (std::same_as<T, Member>)
        return ElementKind::Member;
    else if constexpr (std::same_as<T, Node>)
        return ElementKind::Node;
    else if constexpr (std::same_as<T, Force>)
        return ElementKind::Force;
    else
        return ElementKind::Support;
}

// Calls visit with std::type_identity of the kind's element type, so that one generic lambda,
// [&]<Element T>(std::type_identity<T>) { ... }, serves every kind.
template <class Visit> decltype(auto) VisitKind(ElementKind kind, Visit&& visit) {
    switch (kind) {
    case ElementKind::Member:
        return visit(std::type_identity<Member>{});
    case ElementKind::Node:
        return visit(std::type_identity<Node>{});
    case ElementKind::Force:
        return visit(std::type_identity<Force>{});
    case ElementKind::Support:
        break;
    }
    return visit(std::type_identity<Support>{});
}

// The same visit for every kind in turn, in the order of kElementKinds.
template <class Visit> void ForEachKind(Visit&& visit) {
    for (ElementKind kind : kElementKinds)
        VisitKind(kind, visit);
}

// The kind's name in the program's words: "member", "node", "force", "support".
constexpr std::string_view KindName(ElementKind kind) {
    switch (kind) {
    case ElementKind::Member:
        return "member";
    case ElementKind::Node:
        return "node";
    case ElementKind::Force:
        return "force";
    case ElementKind::Support:
        break;
    }
    return "support";
}

} // namespace quervale
