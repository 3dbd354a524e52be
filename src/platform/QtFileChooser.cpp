// SPDX-License-Identifier: GPL-3.0-or-later
// Open, Save As and Export dialogs, modal over whichever window of the program is active.
#include "platform/QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace quervale {

namespace {

// The one filter that both the open and the save dialogs show.
const QString kFilter = QStringLiteral("Truss models (*.qvf)");

// Filters come as one string with ";;" between them and are split into the dialog's list; a
// cancelled dialog or an empty selection gives nullopt, and otherwise only the first selected file
// is returned.
std::optional<std::string> Run(QFileDialog& dialog, const QString& filters = kFilter) {
    dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

// Filters and suffixes pair by position: the nth filter of the split string goes with the nth
// suffix.
struct ExportDialog {
    QString title;
    QString filters;      // the first is chosen at the start
    QStringList suffixes; // one per filter
};

// Each kind of export gets its own title, filters and suffixes; only Picture offers a choice of
// three formats.
ExportDialog DialogFor(ExportKind kind) {
    switch (kind) {
    case ExportKind::Report:
        return {QStringLiteral("Export Report"),
                QStringLiteral("PDF documents (*.pdf)"),
                {QStringLiteral("pdf")}};
    case ExportKind::Picture:
        return {QStringLiteral("Export Picture"),
                QStringLiteral("PNG pictures (*.png);;SVG drawings (*.svg);;PDF documents (*.pdf)"),
                {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")}};
    case ExportKind::Results:
        return {QStringLiteral("Export Results"),
                QStringLiteral("CSV tables (*.csv)"),
                {QStringLiteral("csv")}};
    }
    return {};
}

} // namespace

std::optional<std::string> QtFileChooser::ChooseFileToOpen(const std::string& startPath) {
    // When no window of the program is active, the dialog has no parent.
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Open"),
                       QString::fromStdString(startPath));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

std::optional<std::string> QtFileChooser::ChooseFileToSave(const std::string& startPath) {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save As"),
                       QString::fromStdString(startPath));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without its extension still names a save file.
    dialog.setDefaultSuffix(QStringLiteral("qvf"));
    return Run(dialog);
}

std::optional<std::string> QtFileChooser::ChooseExportFile(ExportKind kind,
                                                           const std::string& startPath) {
    ExportDialog wanted = DialogFor(kind);
    QFileDialog dialog(QApplication::activeWindow(), wanted.title,
                       QString::fromStdString(startPath));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension takes the one of the kind of file chosen.
    dialog.setDefaultSuffix(wanted.suffixes.first());
    // When the user picks another filter, the default suffix follows it: choosing "SVG drawings
    // (*.svg)" finds index 1 and sets "svg". A filter text not in the list gives -1 and leaves the
    // suffix as it was. The lambda captures dialog and wanted by reference; both live until this
    // function returns, and the dialog owns the connection.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        qsizetype index = wanted.filters.split(QStringLiteral(";;")).indexOf(filter);
        if (index >= 0)
            dialog.setDefaultSuffix(wanted.suffixes.value(index));
    });
    // The same filters string the suffixes were listed for, so the filter shown first matches the
    // default suffix set above.
    return Run(dialog, wanted.filters);
}

} // namespace quervale
