// Starts Quervale: one document, shown and edited through the main window.
#include "app/MainWindow.h"
#include "app/ProgramOptions.h"
#include "platform/ProgramFont.h"
#include "platform/QtMessenger.h"
#include "platform/QtPrompter.h"

#include <QApplication>

#include <iostream>

using quervale::ProgramOptions;

int main(int argc, char* argv[]) {
    if (auto status = ProgramOptions::Answer({argv + 1, argv + argc}, std::cout))
        return *status;
    QApplication app(argc, argv);
    if (auto status = ProgramOptions::RefuseRest({argv + 1, argv + argc}, std::cerr))
        return *status;
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramOptions::Version()));
    QGuiApplication::setDesktopFileName(QStringLiteral("quervale"));
    quervale::ApplyProgramFont();
    quervale::Document document;
    quervale::QtPrompter prompter;
    quervale::QtMessenger messenger;
    quervale::MainWindow window(document, prompter, messenger,
                                QCoreApplication::applicationDirPath().toStdString());
    window.showMaximized();
    return QApplication::exec();
}
