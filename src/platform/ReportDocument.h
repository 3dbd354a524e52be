// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a solved model as a PDF, for handing in or filing a calculation.
#pragma once

#include "model/Result.h"
#include "results/SolvedModel.h"

#include <QByteArray>
#include <QPageSize>

#include <string>

namespace quervale {

// Page one: the title (the save file's name), the date, and the drawing fitted to the page with
// the members' forces as the canvas shows them after a solve. Then the tables of nodes,
// members, loads and reactions, and the report text, each table going on over as many pages as
// it needs with its header repeated; every page numbered at its foot. Numbers as the program
// writes them, "." decimals whatever the locale. With the worked solution, an appendix from a
// new page sets out how every force was found, as quervale-cli explain does. Needs a
// QGuiApplication, for the fonts.
class ReportDocument {
public:
    enum class Appendix { None, WorkedSolution };

    // The solved model must outlive the document.
    ReportDocument(const SolvedModel& solved, std::string title, std::string date,
                   QPageSize::PageSizeId paper, Appendix appendix = Appendix::None);

    QByteArray ToPdf() const;
    // Written whole or not at all, as the pictures are.
    Status Save(const std::string& path) const;

private:
    const SolvedModel& solved_;
    std::string title_;
    std::string date_;
    QPageSize::PageSizeId paper_;
    Appendix appendix_;
};

} // namespace quervale
