// SPDX-License-Identifier: GPL-3.0-or-later
// Reports dated today on the locale's paper, pictures of the canvas, text written whole.
#include "platform/QtExporter.h"

#include "io/AtomicWrite.h"
#include "platform/ImageSurface.h"
#include "platform/Paper.h"
#include "platform/ReportDocument.h"

#include <QDate>

#include <utility>

namespace quervale {

// All three are held by reference, and shownSize is called again at each picture, so every picture
// takes the window's size at that moment.
QtExporter::QtExporter(const Canvas& canvas, const PaintedDrawing& drawing,
                       std::function<QSize()> shownSize)
    : canvas_(canvas), drawing_(drawing), shownSize_(std::move(shownSize)) {}

Status QtExporter::WriteReport(const SolvedModel& solved, const std::string& title,
                               const std::string& path) {
    // The report is dated at the time of writing in ISO form, year-month-day, and laid out on the
    // paper of the system locale.
    ReportDocument report(solved, title, QDate::currentDate().toString(Qt::ISODate).toStdString(),
                          SystemPaper());
    return report.Save(path);
}

Status QtExporter::WritePicture(const std::string& path) {
    QSize size = shownSize_();
    // A fresh surface with the resolution and label font of the drawing on screen, so labels are
    // measured in the picture as they were in the window.
    ImageSurface picture(size.width(), size.height(), drawing_.dpi(), drawing_.labelFont());
    picture.Draw(canvas_.model(), canvas_.memberForces(), canvas_.movingNodes(),
                 canvas_.deformedShape(), canvas_.mechanismMode());
    return picture.Save(path);
}

Status QtExporter::WriteText(const std::string& text, const std::string& path) {
    // Text is written as given, with no change to its line ends.
    return WriteAtomically(path, text);
}

} // namespace quervale
