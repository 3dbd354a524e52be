// Starts Quervale: one model, shown and edited through the main window.
#include "app/Form1.h"
#include "platform/ProgramFont.h"
#include "platform/QtMessenger.h"
#include "platform/QtPrompter.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quervale::ApplyProgramFont();
    quervale::Model model;
    quervale::QtPrompter prompter;
    quervale::QtMessenger messenger;
    quervale::Form1 window(model, prompter, messenger,
                           QCoreApplication::applicationDirPath().toStdString());
    window.showMaximized();
    return QApplication::exec();
}
