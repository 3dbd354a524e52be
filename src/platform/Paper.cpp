// SPDX-License-Identifier: GPL-3.0-or-later
// Paper sizes by territory.
#include "platform/Paper.h"

#include <algorithm>
#include <array>

namespace quervale {

// A linear search over fourteen territories; any territory not listed, a locale with no territory
// among them, gets A4.
QPageSize::PageSizeId PaperFor(QLocale::Territory territory) {
    // The territories whose locales print on Letter.
    constexpr std::array kLetter{
        QLocale::UnitedStates,
        QLocale::Canada,
        QLocale::Mexico,
        QLocale::Chile,
        QLocale::Colombia,
        QLocale::CostaRica,
        QLocale::DominicanRepublic,
        QLocale::ElSalvador,
        QLocale::Guatemala,
        QLocale::Nicaragua,
        QLocale::Panama,
        QLocale::Philippines,
        QLocale::PuertoRico,
        QLocale::Venezuela,
    };
    // For example, QLocale::Canada is found and gives Letter, while QLocale::Germany is not found
    // and gives A4.
    return std::find(kLetter.begin(), kLetter.end(), territory) != kLetter.end() ? QPageSize::Letter
                                                                                 : QPageSize::A4;
}

QPageSize::PageSizeId SystemPaper() {
    // The locale is read at each call, so the paper follows the system locale at the time the
    // report is made.
    return PaperFor(QLocale::system().territory());
}

} // namespace quervale
