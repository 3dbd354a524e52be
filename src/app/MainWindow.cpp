// The main window's construction, layout rule, key preview, Solve and help commands.
#include "app/MainWindow.h"

#include "app/HelpTexts.h"
#include "canvas/WindowLayout.h"
#include "platform/CanvasWidget.h"
#include "platform/QtKeys.h"
#include "platform/Twips.h"
#include "solver/Solve.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace quervale {

namespace {

constexpr double kRestoredClientWidth = 9270;
constexpr double kRestoredClientHeight = 5280;

} // namespace

MainWindow::MainWindow(Document& document, Prompter& prompter, Messenger& messenger,
                       const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), document_(document), messenger_(messenger), signals_(document),
      canvasWidget_(new CanvasWidget(this)), canvas_(document.model(), *canvasWidget_),
      follower_(document, canvas_), placer_(document, prompter, messenger),
      placement_(document, placer_), commands_(document, placer_, prompter),
      txtOutPut_(new QPlainTextEdit(canvasWidget_)), settings_(signals_, programFolder) {
    setWindowTitle(QStringLiteral("Quervale"));
    setObjectName(QStringLiteral("Form1"));
    setCentralWidget(canvasWidget_);
    connect(canvasWidget_, &CanvasWidget::canvasPressed, this, &MainWindow::CanvasClicked);

    txtOutPut_->setObjectName(QStringLiteral("txtOutPut"));
    txtOutPut_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutPut_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PlaceOutputBox();

    CreateActions();
    qApp->installEventFilter(this);

    resize(ToPixels(kRestoredClientWidth, *this),
           ToPixels(kRestoredClientHeight, *this) + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() {
    delete elementsWindow_;
}

void MainWindow::CreateActions() {
    QMenuBar* bar = menuBar();
    connect(AddCommand(bar, "mnuOrigin", "Origin"), &QAction::triggered, this, [this] {
        placement_.ArmOrigin();
        ShowPointer();
    });
    auto edit = [this](QAction* action, bool (ElementCommands::*command)()) {
        connect(action, &QAction::triggered, this, [this, command] { (commands_.*command)(); });
        return action;
    };
    edit(AddCommand(bar, "mnuNode", "Node(F1)"), &ElementCommands::PromptNode);
    edit(AddCommand(bar, "mnuMember", "Member(F2)"), &ElementCommands::PromptMember);
    edit(AddCommand(bar, "mnuForce", "Force(F3)"), &ElementCommands::PromptForce);
    edit(AddCommand(bar, "mnuHinge", "Hinge(F4)"), &ElementCommands::PromptHinge);
    edit(AddCommand(bar, "mnuRoller", "Roller(F5)"), &ElementCommands::PromptRoller);
    connect(AddCommand(bar, "mnuSolve", "Solve(F6)"), &QAction::triggered, this,
            &MainWindow::Solve);

    QMenu* editMenu = bar->addMenu(QStringLiteral("Edit"));
    editMenu->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
    QAction* save = AddCommand(editMenu, "mnusave", "Save");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &MainWindow::Save);
    QAction* load = AddCommand(editMenu, "mnuload", "Load");
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(load, &QAction::triggered, this, &MainWindow::Load);
    edit(AddCommand(editMenu, "mnuClear", "Clear"), &ElementCommands::Clear)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* elements = AddCommand(editMenu, "mnuElements", "Elements");
    elements->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(elements, &QAction::triggered, this, &MainWindow::ShowElements);
    connect(AddCommand(editMenu, "mnuSettings", "Settings"), &QAction::triggered, this,
            &MainWindow::ShowSettings);

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    connect(AddCommand(help, "mnuUsing", "Using Quervale"), &QAction::triggered, this,
            &MainWindow::ShowUsing);
    connect(AddCommand(help, "mnuAbout", "About"), &QAction::triggered, this,
            &MainWindow::ShowAbout);
}

QAction* MainWindow::AddCommand(QWidget* menu, const char* name, const char* caption) {
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

double MainWindow::OuterHeight() const {
    return frameGeometry().height() * TwipsPerPixel(*this);
}

void MainWindow::ApplyLayout(double outerWidthTwips, double outerHeightTwips) {
    OutputBoxPlacement box = quervale::PlaceOutputBox(outerWidthTwips, outerHeightTwips);
    outputWidth_ = box.width;
    outputLeft_ = box.left;
    if (box.height >= 0)
        outputHeight_ = box.height;
    PlaceOutputBox();
}

void MainWindow::PlaceOutputBox() {
    txtOutPut_->setGeometry(ToPixels(outputLeft_, *this), ToPixels(kOutputBoxTop, *this),
                            ToPixels(outputWidth_, *this), ToPixels(outputHeight_, *this));
    canvas_.SetWindowMetrics({OuterHeight(), outputLeft_});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    double twipsPerPixel = TwipsPerPixel(*this);
    QRect outer = frameGeometry();
    ApplyLayout(outer.width() * twipsPerPixel, outer.height() * twipsPerPixel);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return false;
    Key key = KeyOf(*static_cast<QKeyEvent*>(event));
    if (key == Key::Other)
        return false;
    HandleKey(key);
    return true;
}

void MainWindow::HandleKey(Key key) {
    if (key == Key::F6) {
        Solve();
        return;
    }
    placement_.HandleKey(key);
    ShowPointer();
}

void MainWindow::CanvasClicked(double x, double y) {
    placement_.Click(x, y);
    ShowPointer();
}

void MainWindow::ShowPointer() {
    switch (placement_.pointer()) {
    case Pointer::Default:
        canvasWidget_->unsetCursor();
        return;
    case Pointer::Crosshair:
        canvasWidget_->setCursor(Qt::CrossCursor);
        return;
    }
}

std::string MainWindow::outputText() const {
    return txtOutPut_->toPlainText()
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
        .toStdString();
}

void MainWindow::Solve() {
    const Truss& truss = document_.truss();
    if (truss.nodeCount() < 2)
        return;
    txtOutPut_->clear();
    SolveResult result = quervale::Solve(truss);
    document_.ApplySolveResult(result);
    std::string report = ReportText(result, truss);
    txtOutPut_->setPlainText(
        QString::fromStdString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void MainWindow::ShowElements() {
    if (elementsWindow_ == nullptr) {
        elementsWindow_ = new ElementsWindow(signals_);
        elementsWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    elementsWindow_->show();
    elementsWindow_->raise();
    elementsWindow_->activateWindow();
}

void MainWindow::Save() {
    Status saved = document_.Save();
    if (!saved)
        messenger_.Show("Could not save to " + document_.path() + ": " + saved.error(), kErrorTitle,
                        MessageIcon::Error);
}

// The file is read whole before anything changes, so a wrong path or a damaged file costs the
// user nothing but the message.
void MainWindow::Load() {
    Status loaded = document_.Load();
    if (!loaded)
        messenger_.Show("Could not load " + document_.path() + ": " + loaded.error(), kErrorTitle,
                        MessageIcon::Error);
}

void MainWindow::ShowSettings() {
    settings_.show();
    settings_.raise();
    settings_.activateWindow();
}

void MainWindow::ShowUsing() {
    messenger_.Show(kUsingText, kUsingTitle, MessageIcon::Information);
}

void MainWindow::ShowAbout() {
    messenger_.Show(kAboutText, kAboutTitle, MessageIcon::None);
}

} // namespace quervale
