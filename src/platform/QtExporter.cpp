// SPDX-License-Identifier: GPL-3.0-or-later
// Reports dated today on the locale's paper, pictures of the canvas, text written whole.
#include "platform/QtExporter.h"

#include "io/AtomicWrite.h"
#include "platform/Paper.h"
#include "platform/PictureWriter.h"
#include "platform/ReportDocument.h"

#include <QDate>

#include <utility>

namespace quervale {

QtExporter::QtExporter(const PaintedDrawing& drawing, std::function<QSize()> shownSize)
    : drawing_(drawing), shownSize_(std::move(shownSize)) {}

Status QtExporter::WriteReport(const SolvedModel& solved, const std::string& title,
                               const std::string& path) {
    ReportDocument report(solved, title, QDate::currentDate().toString(Qt::ISODate).toStdString(),
                          SystemPaper());
    return report.Save(path);
}

Status QtExporter::WritePicture(const std::string& path) {
    return PictureWriter(drawing_, shownSize_()).Save(path);
}

Status QtExporter::WriteText(const std::string& text, const std::string& path) {
    return WriteAtomically(path, text);
}

} // namespace quervale
