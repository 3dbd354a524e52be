// Open and Save As dialogs, modal over whichever window of the program is active.
#include "platform/QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace quervale {

namespace {

const QString kFilter = QStringLiteral("Truss models (*.qvf)");

std::optional<std::string> Run(QFileDialog& dialog) {
    dialog.setNameFilter(kFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

} // namespace

std::optional<std::string> QtFileChooser::ChooseFileToOpen(const std::string& startPath) {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Open"),
                       QString::fromStdString(startPath));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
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

} // namespace quervale
