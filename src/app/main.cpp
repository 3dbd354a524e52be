// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Quervale: one document, shown and edited through the main window.
#include "app/MainWindow.h"
#include "app/ProgramOptions.h"
#include "io/AtomicWrite.h"
#include "platform/ProgramFont.h"
#include "platform/QtFileChooser.h"
#include "platform/QtMessenger.h"
#include "platform/QtPreferences.h"
#include "platform/QtPrompter.h"
#include "platform/QtQuestioner.h"

#include <QApplication>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

using quervale::ProgramOptions;

int main(int argc, char* argv[]) {
    // Before QApplication exists, so --help and --version need no display; argv + 1 leaves out the
    // program's name.
    if (auto status = ProgramOptions::Answer({argv + 1, argv + argc}, std::cout, std::cerr))
        return *status;
    QApplication app(argc, argv);
    // Copied after QApplication's constructor, which removes from argc and argv the Qt options it
    // recognises, such as -platform.
    std::vector<std::string> rest(argv + 1, argv + argc);
    if (auto status = ProgramOptions::RefuseRest(rest, std::cerr))
        return *status;
    // Set before any of the objects below are built.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramOptions::Version()));
    QGuiApplication::setDesktopFileName(QStringLiteral("quervale"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quervale"));
    QCoreApplication::setApplicationName(QStringLiteral("quervale"));
    quervale::ApplyProgramFont();
    // Declared before the window, so the document and the helpers are destroyed after it, in
    // reverse order.
    quervale::Document document;
    quervale::QtPrompter prompter;
    quervale::QtMessenger messenger;
    quervale::QtFileChooser files;
    quervale::QtQuestioner questioner;
    quervale::QtPreferences preferences;
    quervale::MainWindow window(document, {prompter, messenger, files, questioner}, preferences,
                                QCoreApplication::applicationDirPath().toStdString());
    // The window is shown first, so the file at start opens into a window that is already up.
    window.showMaximized();
    if (std::optional<std::string> file = ProgramOptions::FileToOpen(rest))
        window.OpenAtStart(*file);
    // What a save killed half way in an earlier run left beside the file.
    quervale::RemoveStaleTemporaries(document.path());
    return QApplication::exec();
}
