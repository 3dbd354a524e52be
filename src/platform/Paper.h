// SPDX-License-Identifier: GPL-3.0-or-later
// The paper a report is laid out for: the one in use where the user lives.
#pragma once

#include <QLocale>
#include <QPageSize>

namespace quervale {

// Letter in the countries of the Americas and the Philippines that use it, A4 everywhere else.
QPageSize::PageSizeId PaperFor(QLocale::Territory territory);

// By the territory of the system's locale.
QPageSize::PageSizeId SystemPaper();

} // namespace quervale
