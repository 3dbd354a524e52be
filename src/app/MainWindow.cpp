// The main window's construction, menus, layout rule, key preview, Solve, the status bar and
// the help commands.
#include "app/MainWindow.h"

#include "app/HelpTexts.h"
#include "canvas/WindowLayout.h"
#include "io/SaveFileFromDrop.h"
#include "platform/CanvasWidget.h"
#include "platform/QtKeys.h"
#include "platform/Twips.h"
#include "solver/Solve.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QUrl>

#include <vector>

namespace quervale {

namespace {

constexpr double kRestoredClientWidth = 9270;
constexpr double kRestoredClientHeight = 5280;

const QString kStaleResults = QStringLiteral("Results are out of date: press F6 to solve again");

// The files of a drop as plain paths, in drop order; whatever is not a local file becomes an
// empty path, so that it still stands first when it was dropped first.
std::vector<std::string> DroppedPaths(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

} // namespace

MainWindow::MainWindow(Document& document, const Dialogs& dialogs, Preferences& preferences,
                       const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), document_(document), messenger_(dialogs.messenger), signals_(document),
      recent_(preferences),
      files_(document, dialogs.files, dialogs.questioner, dialogs.messenger, recent_),
      canvasWidget_(new CanvasWidget(this)), canvas_(document.model(), *canvasWidget_),
      follower_(document, canvas_), placer_(document, dialogs.prompter, dialogs.messenger),
      placement_(document, placer_), commands_(document, placer_, dialogs.prompter),
      txtOutPut_(new QPlainTextEdit(canvasWidget_)), fileLabel_(new QLabel(this)),
      modifiedLabel_(new QLabel(QStringLiteral("modified"), this)),
      settings_(signals_, programFolder) {
    setWindowTitle(QStringLiteral("Quervale"));
    setObjectName(QStringLiteral("Form1"));
    setCentralWidget(canvasWidget_);
    setAcceptDrops(true);
    connect(canvasWidget_, &CanvasWidget::canvasPressed, this, &MainWindow::CanvasClicked);

    txtOutPut_->setObjectName(QStringLiteral("txtOutPut"));
    txtOutPut_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutPut_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PlaceOutputBox();

    fileLabel_->setObjectName(QStringLiteral("fileLabel"));
    modifiedLabel_->setObjectName(QStringLiteral("modifiedLabel"));
    statusBar()->addPermanentWidget(modifiedLabel_);
    statusBar()->addPermanentWidget(fileLabel_);

    CreateActions();
    connect(&signals_, &DocumentSignals::changed, this, &MainWindow::Follow);
    ShowHistory();
    ShowFile();
    qApp->installEventFilter(this);

    resize(ToPixels(kRestoredClientWidth, *this), ToPixels(kRestoredClientHeight, *this) +
                                                      menuBar()->sizeHint().height() +
                                                      statusBar()->sizeHint().height());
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
    undo_ = AddCommand(editMenu, "mnuUndo", "Undo");
    undo_->setShortcuts(QKeySequence::Undo);
    connect(undo_, &QAction::triggered, this, [this] { document_.Undo(); });
    redo_ = AddCommand(editMenu, "mnuRedo", "Redo");
    // Ctrl+Y as well, whatever the desktop's own key for Redo is.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
    redo_->setShortcuts(redoKeys);
    connect(redo_, &QAction::triggered, this, [this] { document_.Redo(); });
    editMenu->addSeparator();

    QAction* save = AddCommand(editMenu, "mnusave", "Save");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { files_.Save(); });
    QAction* saveAs = AddCommand(editMenu, "mnuSaveAs", "Save As...");
    // Set here: the desktop's own Save As key is empty on some desktops.
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, [this] { files_.SaveAs(); });
    QAction* load = AddCommand(editMenu, "mnuload", "Load");
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(load, &QAction::triggered, this, [this] { files_.Load(); });
    QAction* open = AddCommand(editMenu, "mnuOpen", "Open...");
    open->setShortcuts(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { files_.Open(); });
    recentMenu_ = editMenu->addMenu(QStringLiteral("Open Recent"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("mnuOpenRecent"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
    editMenu->addSeparator();

    // No shortcut: Clear is one click away from losing a model, and Ctrl+Z is Undo.
    edit(AddCommand(editMenu, "mnuClear", "Clear"), &ElementCommands::Clear);
    QAction* elements = AddCommand(editMenu, "mnuElements", "Elements");
    elements->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(elements, &QAction::triggered, this, &MainWindow::ShowElements);
    connect(AddCommand(editMenu, "mnuSettings", "Settings"), &QAction::triggered, this,
            &MainWindow::ShowSettings);
    sharedActions_ = {undo_, redo_, save, saveAs, load, open, elements};
    settings_.addActions(sharedActions_);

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

void MainWindow::FillRecentMenu() {
    recentMenu_->clear();
    for (const std::string& path : recent_.files()) {
        QAction* item = recentMenu_->addAction(QString::fromStdString(path));
        connect(item, &QAction::triggered, this, [this, path] { files_.OpenFile(path); });
    }
    recentMenu_->setEnabled(!recent_.files().empty());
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
    if (!files_.MayDiscardChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}

// Only a drop that would be taken is offered, so the pointer tells the user before the button
// is let go.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (SaveFileFromDrop(DroppedPaths(event->mimeData())))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::optional<std::string> path = SaveFileFromDrop(DroppedPaths(event->mimeData()));
    if (!path)
        return;
    event->acceptProposedAction();
    files_.OpenFile(*path);
}

bool MainWindow::IsWindowShortcut(const QKeyEvent& event) const {
    QKeySequence pressed(event.keyCombination());
    for (const QAction* action : sharedActions_)
        for (const QKeySequence& key : action->shortcuts())
            if (key == pressed)
                return true;
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr)
        return false;
    QWidget* window = widget->window();
    if (event->type() == QEvent::ShortcutOverride &&
        (window == this || window == &settings_ || window == elementsWindow_)) {
        // Leaving the event unaccepted lets the shortcut through; the output box and the
        // settings fields would otherwise take Ctrl+Z for their own undo.
        return IsWindowShortcut(*static_cast<QKeyEvent*>(event));
    }
    if (window != this || event->type() != QEvent::KeyPress)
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

void MainWindow::Follow(const Change& change) {
    switch (change.kind) {
    case ChangeKind::NodeAdded:
    case ChangeKind::MemberAdded:
    case ChangeKind::ForceAdded:
    case ChangeKind::SupportAdded:
    case ChangeKind::NodeRemoved:
    case ChangeKind::MemberRemoved:
    case ChangeKind::ForceRemoved:
    case ChangeKind::SupportRemoved:
    case ChangeKind::Restored:
        // The report describes a model that is no longer there.
        if (!txtOutPut_->document()->isEmpty())
            ShowResults(false);
        break;
    case ChangeKind::Cleared:
    case ChangeKind::Replaced:
        txtOutPut_->clear();
        ShowResults(true);
        break;
    case ChangeKind::Solved:
    case ChangeKind::OriginMoved:
    case ChangeKind::ScaleTextChanged:
    case ChangeKind::PathChanged:
    case ChangeKind::Saved:
    case ChangeKind::ViewChanged:
        break;
    }
    ShowHistory();
    ShowFile();
}

void MainWindow::ShowHistory() {
    const History& history = document_.history();
    undo_->setEnabled(history.canUndo());
    undo_->setText(history.canUndo()
                       ? QStringLiteral("Undo ") + QString::fromStdString(history.undoCaption())
                       : QStringLiteral("Undo"));
    redo_->setEnabled(history.canRedo());
    redo_->setText(history.canRedo()
                       ? QStringLiteral("Redo ") + QString::fromStdString(history.redoCaption())
                       : QStringLiteral("Redo"));
}

void MainWindow::ShowFile() {
    fileLabel_->setText(QFileInfo(QString::fromStdString(document_.path())).fileName());
    fileLabel_->setToolTip(QString::fromStdString(document_.path()));
    modifiedLabel_->setVisible(document_.modified());
}

void MainWindow::ShowResults(bool current) {
    resultsStale_ = !current;
    QPalette palette = txtOutPut_->palette();
    palette.setColor(QPalette::Text,
                     current ? QApplication::palette().color(QPalette::Text) : QColor(Qt::gray));
    txtOutPut_->setPalette(palette);
    if (current)
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(kStaleResults);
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
    ShowResults(true);
}

void MainWindow::ShowElements() {
    if (elementsWindow_ == nullptr) {
        elementsWindow_ = new ElementsWindow(signals_);
        elementsWindow_->setAttribute(Qt::WA_DeleteOnClose);
        elementsWindow_->addActions(sharedActions_);
    }
    elementsWindow_->show();
    elementsWindow_->raise();
    elementsWindow_->activateWindow();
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
