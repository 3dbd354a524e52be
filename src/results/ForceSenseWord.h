// SPDX-License-Identifier: GPL-3.0-or-later
// The word for what a solved member's force does, as every table and line of text says it.
#pragma once

#include "solver/SolveResult.h"

namespace quervale {

inline const char* ForceSenseWord(double force) {
    switch (SenseOf(force)) {
    case ForceSense::None:
        return "no force";
    case ForceSense::Tension:
        return "tension";
    case ForceSense::Compression:
        return "compression";
    }
    return "no force";
}

} // namespace quervale
