// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's construction, menus, layout rule, key preview, Solve, the status bar and
// the help commands.
#include "app/MainWindow.h"

#include "app/HelpTexts.h"
#include "app/OutputBoxLayout.h"
#include "app/ProgramOptions.h"
#include "editing/SharedPointNote.h"
#include "editing/SolveCommand.h"
#include "io/DefaultSaveFilePath.h"
#include "io/PathNames.h"
#include "io/SaveFileFromDrop.h"
#include "model/LineEnd.h"
#include "platform/CanvasWidget.h"
#include "platform/DroppedFiles.h"
#include "platform/PlainText.h"
#include "platform/QtKeys.h"
#include "platform/Twips.h"
#include "results/ElementSummary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <vector>

namespace quervale {

namespace {

// The client area at start, in twips; the constructor adds the menu bar and status bar heights to
// the height.
constexpr double kRestoredClientWidth = 9270;
constexpr double kRestoredClientHeight = 5280;
// The output box takes 3300 twips of the window's right; twice that leaves half the canvas free.
constexpr double kMinimumClientWidth = 2 * (kOutputBoxWidth + kOutputBoxRightMargin);
// The smallest client height, in twips; the bars' heights are added in the constructor.
constexpr double kMinimumClientHeight = 3600;
// A note about the element just added stays this long.
constexpr int kNoteMilliseconds = 6000;

// The text of staleLabel_, shown in the status bar while the results no longer fit the truss.
const QString kStaleResults = QStringLiteral("Results are out of date: press F6 to solve again");

// The desktop's own keys for a command, and the one its users know from elsewhere as well: some
// desktops give no key at all for Save As or Quit, and Ctrl+Y and Ctrl+= are habits.
QList<QKeySequence> StandardKeysWith(QKeySequence::StandardKey standard, QKeySequence extra) {
    // For Redo, the platform's own keys plus Ctrl+Y when the platform lacks it; the contains check
    // keeps any key from being listed twice.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!keys.contains(extra))
        keys << extra;
    return keys;
}

} // namespace

MainWindow::MainWindow(Document& document, const Dialogs& dialogs, Preferences& preferences,
                       const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), document_(document), messenger_(dialogs.messenger), recent_(preferences),
      files_(document, dialogs.files, dialogs.questioner, dialogs.messenger, recent_),
      canvasWidget_(new CanvasWidget(this)), canvas_(document.model(), *canvasWidget_),
      follower_(document, canvas_), placer_(document, dialogs.prompter, dialogs.messenger),
      placement_(document, placer_), commands_(document, placer_, dialogs.prompter),
      mouse_(document, canvas_, placement_), signals_(document), preferences_(preferences),
      txtOutPut_(new QPlainTextEdit(canvasWidget_)), hintLabel_(NewPlainLabel(this)),
      noteLabel_(NewPlainLabel(this)), staleLabel_(NewPlainLabel(this, kStaleResults)),
      selectionLabel_(NewPlainLabel(this)), positionLabel_(NewPlainLabel(this)),
      fileLabel_(NewPlainLabel(this)),
      modifiedLabel_(NewPlainLabel(this, QStringLiteral("modified"))), settings_(signals_, this),
      exporter_(canvas_, *canvasWidget_, [this] { return canvasWidget_->size(); }),
      exports_(document, dialogs.files, dialogs.messenger, exporter_) {
    setWindowTitle(QStringLiteral("Quervale"));
    setObjectName(QStringLiteral("Form1"));
    // A bare system often has no documents folder yet; home is then the next best place.
    document_.SetPath(DefaultSaveFilePath(
        programFolder,
        {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
         QDir::homePath().toStdString()}));
    setCentralWidget(canvasWidget_);
    // Focus starts on the canvas, not on the output box, so TypingHasFocus is false and Delete and
    // the arrows act on the drawing from the first key.
    canvasWidget_->setFocus();
    // Only drops that dragEnterEvent accepts reach dropEvent.
    setAcceptDrops(true);
    connect(canvasWidget_, &CanvasWidget::canvasPressed, this, &MainWindow::CanvasPressed);
    // Each move or release goes to mouse_ first, then ShowPointer brings cursor, overlay, hint,
    // position and selection texts in step with it.
    connect(canvasWidget_, &CanvasWidget::pointerMoved, this, [this](double x, double y) {
        mouse_.Move(x, y);
        ShowPointer();
    });
    connect(canvasWidget_, &CanvasWidget::canvasReleased, this,
            [this](MouseButton button, double x, double y) {
                mouse_.Release(button, x, y);
                ShowPointer();
            });
    connect(canvasWidget_, &CanvasWidget::wheelTurned, this,
            [this](double x, double y, double notches) { mouse_.Wheel(x, y, notches); });
    // The member-forces display comes from the preferences before CreateActions, which takes its
    // menu check from follower_.
    follower_.ShowMemberForces(preferences.MemberForcesShown());

    txtOutPut_->setObjectName(QStringLiteral("txtOutPut"));
    txtOutPut_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutPut_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PlaceOutputBox();

    hintLabel_->setObjectName(QStringLiteral("hintLabel"));
    noteLabel_->setObjectName(QStringLiteral("noteLabel"));
    staleLabel_->setObjectName(QStringLiteral("staleLabel"));
    selectionLabel_->setObjectName(QStringLiteral("selectionLabel"));
    positionLabel_->setObjectName(QStringLiteral("positionLabel"));
    fileLabel_->setObjectName(QStringLiteral("fileLabel"));
    modifiedLabel_->setObjectName(QStringLiteral("modifiedLabel"));
    // The stale label stays hidden until ShowResults finds the results out of date.
    staleLabel_->setVisible(false);
    // The hint label takes the spare width; the permanent widgets stay at the right of the bar.
    statusBar()->addWidget(hintLabel_, 1);
    statusBar()->addWidget(noteLabel_);
    statusBar()->addWidget(staleLabel_);
    statusBar()->addWidget(selectionLabel_);
    statusBar()->addPermanentWidget(positionLabel_);
    statusBar()->addPermanentWidget(modifiedLabel_);
    statusBar()->addPermanentWidget(fileLabel_);
    // Single shot: each ShowNote restarts the timer, so the note clears six seconds after the
    // latest one.
    noteTimer_.setSingleShot(true);
    connect(&noteTimer_, &QTimer::timeout, noteLabel_, &QLabel::clear);

    // CreateActions makes undo_, redo_ and recentMenu_, which ShowHistory and ShowFile use just
    // below.
    CreateActions();
    // A change to the recent files list updates the file label and enables or disables Open
    // Recent.
    recent_.OnChange([this] { ShowFile(); });
    connect(&signals_, &DocumentSignals::changed, this, &MainWindow::Follow);
    ShowHistory();
    ShowFile();
    ShowPointer();
    // The application-wide filter sees key presses and shortcut overrides for every window before
    // their widgets do.
    qApp->installEventFilter(this);

    // Small enough for a laptop beside another window, large enough that the output box never
    // covers more than half of the canvas.
    setMinimumSize(ToPixels(kMinimumClientWidth, *this), ToPixels(kMinimumClientHeight, *this) +
                                                             menuBar()->sizeHint().height() +
                                                             statusBar()->sizeHint().height());
    // The restored size is applied after the minimum, and both add the bars' heights so the client
    // area keeps the twips sizes.
    resize(ToPixels(kRestoredClientWidth, *this), ToPixels(kRestoredClientHeight, *this) +
                                                      menuBar()->sizeHint().height() +
                                                      statusBar()->sizeHint().height());
}

MainWindow::~MainWindow() {
    delete elementsWindow_;
    delete workedSolutionWindow_;
}

void MainWindow::CreateActions() {
    QMenuBar* bar = menuBar();
    connect(AddCommand(bar, "mnuOrigin", "Origin"), &QAction::triggered, this, [this] {
        placement_.ArmOrigin();
        ShowPointer();
    });
    auto edit = [this](QAction* action, bool (ElementCommands::*command)()) {
        // The command's result is dropped: the window follows the model through
        // DocumentSignals::changed instead.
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
    // Undo and Redo are kept as members so ShowHistory can enable them and give them the history's
    // captions.
    undo_ = AddCommand(editMenu, "mnuUndo", "Undo");
    undo_->setShortcuts(QKeySequence::Undo);
    connect(undo_, &QAction::triggered, this, [this] { document_.Undo(); });
    redo_ = AddCommand(editMenu, "mnuRedo", "Redo");
    redo_->setShortcuts(StandardKeysWith(QKeySequence::Redo, Qt::CTRL | Qt::Key_Y));
    connect(redo_, &QAction::triggered, this, [this] { document_.Redo(); });
    editMenu->addSeparator();

    QAction* newModel = AddCommand(editMenu, "mnuNew", "New");
    newModel->setShortcuts(QKeySequence::New);
    connect(newModel, &QAction::triggered, this, [this] { files_.New(); });
    QAction* save = AddCommand(editMenu, "mnusave", "Save");
    save->setShortcuts(StandardKeysWith(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { files_.Save(); });
    QAction* saveAs = AddCommand(editMenu, "mnuSaveAs", "Save As...");
    saveAs->setShortcuts(StandardKeysWith(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, [this] { files_.SaveAs(); });
    QAction* load = AddCommand(editMenu, "mnuload", "Load");
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(load, &QAction::triggered, this, [this] { files_.Load(); });
    QAction* open = AddCommand(editMenu, "mnuOpen", "Open...");
    open->setShortcuts(QKeySequence::Open);
    // Open runs through Opening, so Follow can tell an opened file from other replaced models and
    // fit it.
    connect(open, &QAction::triggered, this, [this] { Opening([this] { files_.Open(); }); });
    // The canvas's member menu opens from CanvasPressed on a right click over a member;
    // memberMenuMember_ holds that member's number.
    memberMenu_ = new QMenu(this);
    memberMenu_->setObjectName(QStringLiteral("mnuMenu_CanvasMember"));
    QAction* setEa = memberMenu_->addAction(QStringLiteral("Set EA\u2026"));
    setEa->setObjectName(QStringLiteral("mnuSetEa_CanvasMember"));
    connect(setEa, &QAction::triggered, this, [this] {
        // The model may have changed while the menu was open.
        if (memberMenuMember_ >= 1 && memberMenuMember_ <= document_.truss().memberCount())
            (void)commands_.PromptMemberEa(memberMenuMember_);
    });
    recentMenu_ = editMenu->addMenu(QStringLiteral("Open Recent"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("mnuOpenRecent"));
    // The menu is rebuilt each time it opens, so it lists the recent files as they are then.
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
    editMenu->addSeparator();
    connect(AddCommand(editMenu, "mnuExportReport", "Export Report..."), &QAction::triggered, this,
            [this] { exports_.ExportReport(); });
    connect(AddCommand(editMenu, "mnuExportPicture", "Export Picture..."), &QAction::triggered,
            this, [this] { exports_.ExportPicture(); });
    connect(AddCommand(editMenu, "mnuExportResults", "Export Results..."), &QAction::triggered,
            this, [this] { exports_.ExportResults(); });
    editMenu->addSeparator();

    // No shortcut: Clear is one click away from losing a model, and Ctrl+Z is Undo.
    edit(AddCommand(editMenu, "mnuClear", "Clear"), &ElementCommands::Clear);
    QAction* elements = AddCommand(editMenu, "mnuElements", "Elements");
    elements->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(elements, &QAction::triggered, this, &MainWindow::ShowElements);
    connect(AddCommand(editMenu, "mnuSettings", "Settings"), &QAction::triggered, this,
            &MainWindow::ShowSettings);
    editMenu->addSeparator();
    QAction* quit = AddCommand(editMenu, "mnuQuit", "Quit");
    quit->setShortcuts(StandardKeysWith(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
    // As the window's close button: the question about unsaved changes comes first.
    connect(quit, &QAction::triggered, this, &QWidget::close);
    // These actions also work from the settings, elements and worked solution windows: they are
    // added to each, and IsWindowShortcut matches their keys there.
    sharedActions_ = {undo_, redo_, newModel, save, saveAs, load, open, elements, quit};
    settings_.addActions(sharedActions_);

    QMenu* view = bar->addMenu(QStringLiteral("View"));
    view->menuAction()->setObjectName(QStringLiteral("mnuView"));
    QAction* zoomIn = AddCommand(view, "mnuZoomIn", "Zoom In");
    // Ctrl+= too, for keyboards where + needs Shift.
    zoomIn->setShortcuts(StandardKeysWith(QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Equal));
    connect(zoomIn, &QAction::triggered, this, [this] { mouse_.ZoomIn(); });
    QAction* zoomOut = AddCommand(view, "mnuZoomOut", "Zoom Out");
    zoomOut->setShortcuts(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, [this] { mouse_.ZoomOut(); });
    QAction* fit = AddCommand(view, "mnuFit", "Fit Model");
    fit->setShortcut(QKeySequence(Qt::Key_Home));
    connect(fit, &QAction::triggered, this, [this] { mouse_.Fit(); });
    view->addSeparator();
    memberForces_ = AddCommand(view, "mnuMemberForces", "Member Forces");
    memberForces_->setCheckable(true);
    // The check mark comes from follower_, which was set from the preferences; each toggle changes
    // the drawing and saves the choice.
    memberForces_->setChecked(follower_.memberForcesShown());
    connect(memberForces_, &QAction::toggled, this, [this](bool shown) {
        follower_.ShowMemberForces(shown);
        preferences_.SetMemberForcesShown(shown);
    });
    // Off at every start: a drawing magnified hundreds of times is asked for, not left on.
    QAction* deformed = AddCommand(view, "mnuDeformedShape", "Deformed Shape");
    deformed->setCheckable(true);
    deformed->setChecked(follower_.deformedShapeShown());
    connect(deformed, &QAction::toggled, this,
            [this](bool shown) { follower_.ShowDeformedShape(shown); });
    connect(AddCommand(view, "mnuWorkedSolution", "Worked Solution"), &QAction::triggered, this,
            &MainWindow::ShowWorkedSolution);

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    connect(AddCommand(help, "mnuUsing", "Using Quervale"), &QAction::triggered, this,
            &MainWindow::ShowUsing);
    connect(AddCommand(help, "mnuAbout", "About"), &QAction::triggered, this,
            &MainWindow::ShowAbout);
    connect(AddCommand(help, "mnuAboutQt", "About Qt"), &QAction::triggered, this,
            [] { QApplication::aboutQt(); });
}

// The window owns each action, so IsWindowShortcut finds it as a direct child.
QAction* MainWindow::AddCommand(QWidget* menu, const char* name, const char* caption) {
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

void MainWindow::FillRecentMenu() {
    recentMenu_->clear();
    // One item per recent file, in the order recent_ keeps them.
    for (const std::string& path : recent_.files()) {
        // The path stays its bytes for opening; its name is text.
        QAction* item =
            recentMenu_->addAction(PlainMenuText(QString::fromStdString(ShownPath(path))));
        // The path is captured by value: the item's action outlives this loop.
        connect(item, &QAction::triggered, this,
                [this, path] { Opening([this, path] { files_.OpenFile(path); }); });
    }
}

void MainWindow::ApplyLayout(double outerWidthTwips, double outerHeightTwips) {
    // Width and left always apply; a negative height keeps the box's last height.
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
    // Labels and Fit keep clear of the output box; the grid runs on under it.
    DrawingArea area = DrawingArea::OfPixels(canvasWidget_->width(), canvasWidget_->height(),
                                             TwipsPerPixel(*this));
    // Everything right of the output box's left edge counts as covered for labels and Fit.
    area.openRight = outputLeft_;
    canvas_.SetArea(area);
    // The legend, the labels and the grid follow the canvas's new size.
    if (fitOpened_)
        FitOpenedFile();
    else
        follower_.RedrawAll();
}

void MainWindow::OpenAtStart(const std::string& path) {
    // Capturing path by reference holds because Opening runs the call before it returns.
    Opening([this, &path] { files_.OpenAtStart(path); });
}

void MainWindow::Opening(const std::function<void()>& open) {
    // Follow reads opening_ to tell an opened file from other replaced models, so it has to be set
    // while open() runs.
    opening_ = true;
    open();
    opening_ = false;
}

bool MainWindow::AnyNodeShown() const {
    // A node counts as shown when its canvas point lies within x 0 to outputLeft_ and y 0 to the
    // area's height; nodes under the output box count as hidden. A model with no nodes counts as
    // shown, so it is never refitted.
    double height = canvas_.area().height;
    for (const Node& node : document_.truss().nodes()) {
        CanvasPoint at = canvas_.ToCanvas(node.X, node.Y);
        if (at.x >= 0 && at.x <= outputLeft_ && at.y >= 0 && at.y <= height)
            return true;
    }
    return document_.truss().nodeCount() == 0;
}

void MainWindow::FitOpenedFile() {
    // The flag is set even while hidden, so showEvent and later resizes fit again; fittedView_
    // records the view right after fitting so Follow can tell when the user has moved it.
    fitOpened_ = true;
    fittedView_.reset();
    // A hidden canvas has no final size yet, so the fit waits for showEvent.
    if (!canvasWidget_->isVisible())
        return;
    mouse_.Fit();
    const View& view = document_.view();
    fittedView_ = ViewPlace{view.originX(), view.originY(), view.scale()};
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The canvas's own height comes from the layout, which has settled by now.
    double twipsPerPixel = TwipsPerPixel(*this);
    QRect outer = frameGeometry();
    // The frame's outer size in twips drives the output box, as in ApplyLayout.
    ApplyLayout(outer.width() * twipsPerPixel, outer.height() * twipsPerPixel);
}

// A file named on the command line is read before the window is first shown.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Fits the file opened before the first show, now that the canvas is visible.
    if (fitOpened_)
        FitOpenedFile();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // If the user keeps the unsaved changes, the close is refused and nothing else closes.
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
    // A drag is accepted only when SaveFileFromDrop finds a save file among the dropped paths.
    if (SaveFileFromDrop(DroppedPaths(event->mimeData())))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    // The drop asks again, on the same paths, rather than trusting the drag.
    std::optional<std::string> path = SaveFileFromDrop(DroppedPaths(event->mimeData()));
    if (!path)
        return;
    event->acceptProposedAction();
    Opening([this, &path] { files_.OpenFile(*path); });
}

bool MainWindow::IsWindowShortcut(const QKeyEvent& event, const QWidget* window) const {
    // The pressed key with its modifiers is compared with each shortcut sequence of each action.
    QKeySequence pressed(event.keyCombination());
    // In this window every command's key counts (Home fits the model even from the output
    // box); in the other windows those of the commands they share. The tool windows' own
    // actions are theirs.
    const QList<QAction*> actions =
        window == this ? findChildren<QAction*>(Qt::FindDirectChildrenOnly) : sharedActions_;
    for (const QAction* action : actions)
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
    // Returning true keeps the override from the focused widget, so the shortcut goes to the
    // action; returning false lets the widget decide.
    if (event->type() == QEvent::ShortcutOverride &&
        (window == this || window == &settings_ || window == elementsWindow_ ||
         window == workedSolutionWindow_)) {
        // Leaving the event unaccepted lets the shortcut through; the output box and the
        // settings fields would otherwise take Ctrl+Z for their own undo.
        return IsWindowShortcut(*static_cast<QKeyEvent*>(event), window);
    }
    // Plain key presses are handled only for this window's own widgets.
    if (window != this || event->type() != QEvent::KeyPress)
        return false;
    Key key = KeyOf(*static_cast<QKeyEvent*>(event));
    switch (key) {
    case Key::Other:
        return false;
    case Key::Delete:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
        // With focus in the output box, Delete and the arrows stay with the text.
        if (TypingHasFocus())
            return false;
        break;
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F4:
    case Key::F5:
    case Key::F6:
    // F1 to F6 and Esc are taken wherever focus is in this window.
    case Key::Escape:
        break;
    }
    // A handled key is consumed, so the focused widget doesn't also act on it.
    HandleKey(key);
    return true;
}

bool MainWindow::TypingHasFocus() const {
    // Only the output box counts as typing.
    return QApplication::focusWidget() == txtOutPut_;
}

void MainWindow::HandleKey(Key key) {
    // The drawing moves with the arrow, a tenth of the canvas at a time.
    double stepX = outputLeft_ / 10;
    double stepY = canvas_.area().height / 10;
    switch (key) {
    case Key::F6:
        Solve();
        return;
    case Key::Delete:
        // A deletion returns a note to show; nothing deleted shows nothing.
        if (std::optional<std::string> deleted = mouse_.DeleteSelection())
            ShowNote(*deleted);
        break;
    case Key::Left:
        mouse_.Pan(-stepX, 0);
        break;
    case Key::Right:
        mouse_.Pan(stepX, 0);
        break;
    case Key::Up:
        mouse_.Pan(0, -stepY);
        break;
    case Key::Down:
        mouse_.Pan(0, stepY);
        break;
    case Key::Escape:
        // Esc both drops the selection and reaches the placement.
        mouse_.ClearSelection();
        placement_.HandleKey(key);
        break;
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F4:
    case Key::F5:
    // Other never comes from eventFilter, which passes it on, but HandleKey is public.
    case Key::Other:
        placement_.HandleKey(key);
        break;
    }
    // Each key ends with the pointer and the status bar brought in step.
    ShowPointer();
}

void MainWindow::CanvasPressed(MouseButton button, double x, double y, bool onLabel) {
    // While a placement is armed the right button places, as the left one does.
    const bool armed = placement_.armed();
    mouse_.Press(button, x, y, onLabel);
    ShowPointer();
    if (button != MouseButton::Right || armed)
        return;
    // The menu opens only over a member, at the pointer's screen position.
    if (std::optional<int> member = mouse_.MemberAt(x, y)) {
        memberMenuMember_ = *member;
        memberMenu_->popup(QCursor::pos());
    }
}

void MainWindow::ShowPointer() {
    switch (placement_.pointer()) {
    case Pointer::Default:
        canvasWidget_->unsetCursor();
        break;
    case Pointer::Crosshair:
        canvasWidget_->setCursor(Qt::CrossCursor);
        break;
    }
    canvasWidget_->SetOverlay(mouse_.overlay());
    hintLabel_->setText(QString::fromStdString(placement_.Hint()));
    positionLabel_->setText(QString::fromStdString(mouse_.PointerText()));
    ShowSelection();
}

void MainWindow::ShowSelection() {
    const std::optional<ElementRef>& selected = mouse_.selection();
    // The elements window is told only when the selection changed, so pointer moves don't keep
    // re-selecting and scrolling its lists.
    if (selected != listedSelection_ && elementsWindow_ != nullptr)
        elementsWindow_->ShowSelection(selected);
    listedSelection_ = selected;
    // The label text is rebuilt only for a new selection or after Follow clears selectionNamed_.
    if (selectionNamed_ && selected == namedSelection_)
        return;
    namedSelection_ = selected;
    selectionNamed_ = true;
    if (!selected) {
        selectionLabel_->clear();
        return;
    }
    ElementFindings findings;
    // Same rule as the lists: stale only when results exist and no longer match the truss.
    findings.stale = document_.results() != nullptr && !document_.resultsCurrent();
    const Table<MemberResult>* forces = follower_.LastForces();
    // Forces are shown only for a member the last results cover: member 7 with forces for six
    // members gets its summary without them.
    if (selected->kind == ElementKind::Member && forces != nullptr &&
        selected->number <= forces->count())
        findings.member = &(*forces)[selected->number];
    selectionLabel_->setText(QString::fromStdString(
        ElementSummary(document_.truss(), selected->kind, selected->number, findings)));
}

void MainWindow::ShowSharedPoint(const Change& change) {
    // An empty note leaves the note label as it is.
    std::string note = SharedPointNote(document_.truss(), change);
    if (!note.empty())
        ShowNote(note);
}

void MainWindow::ShowNote(const std::string& note) {
    noteLabel_->setText(QString::fromStdString(note));
    // Each note restarts the timer from its full six seconds.
    noteTimer_.start(kNoteMilliseconds);
}

void MainWindow::Follow(const Change& change) {
    const bool replaced = change.subject == Subject::Model && change.action == Action::Replaced;
    // Another model: whatever the box shows of its predecessor would only mislead.
    ShowSolution(replaced || change.subject == Subject::Truss);
    // Every way of opening a file shows it the same way, fitted as View > Fit Model fits it,
    // whatever view it was saved in and whatever size the window had then. Load restores the
    // saved view, unless the model lies wholly off this window.
    if (replaced && opening_) {
        // An opened file is fitted whatever view it was saved in.
        FitOpenedFile();
    } else if (replaced) {
        // A model replaced without opening keeps its saved view, unless no node of it falls within
        // the visible canvas.
        if (canvasWidget_->isVisible() && !AnyNodeShown())
            mouse_.Fit();
    } else if (fittedView_ && (ChangesTruss(change) || change.subject == Subject::View ||
                               change.subject == Subject::Origin)) {
        const View& view = document_.view();
        if (ChangesTruss(change) || view.originX() != fittedView_->originX ||
            view.originY() != fittedView_->originY || view.scale() != fittedView_->scale) {
            fitOpened_ = false;
            fittedView_.reset();
        }
    }
    ShowSharedPoint(change);
    ShowHistory();
    ShowFile();
    // The selected element's values may have changed with the model.
    listedSelection_ = mouse_.selection();
    // The selection label is rebuilt at the next ShowPointer, as its values may have changed.
    selectionNamed_ = false;
    ShowPointer();
}

void MainWindow::ShowHistory() {
    const History& history = document_.history();
    // Enabled only with something to undo; the caption then names it, as "Undo " plus the
    // history's caption.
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
    // As the document holds it: resolving it would ask the disk at every change.
    const std::string& path = document_.path();
    fileLabel_->setText(QString::fromStdString(ShownFileName(path)));
    fileLabel_->setToolTip(PlainToolTip(QString::fromStdString(ShownPath(path))));
    // The modified label shows only while the document has unsaved changes.
    modifiedLabel_->setVisible(document_.modified());
    // Open Recent is disabled while the list is empty.
    recentMenu_->menuAction()->setEnabled(!recent_.files().empty());
}

void MainWindow::ShowSolution(bool afresh) {
    const std::shared_ptr<const Solution>& solution = document_.solution();
    // The text is rewritten when asked, or when the document holds another solution object; the
    // same object leaves the box and its scroll alone.
    if (afresh || solution != shownSolution_) {
        shownSolution_ = solution;
        txtOutPut_->setPlainText(solution ? QString::fromStdString(WithLineFeeds(solution->report))
                                          : QString());
    }
    // No solution counts as current, so nothing is greyed.
    ShowResults(solution == nullptr || document_.resultsCurrent());
}

void MainWindow::ShowResults(bool current) {
    resultsStale_ = !current;
    QPalette palette = txtOutPut_->palette();
    // Stale results show in grey; current ones take the application's text colour again.
    palette.setColor(QPalette::Text,
                     current ? QApplication::palette().color(QPalette::Text) : QColor(Qt::gray));
    txtOutPut_->setPalette(palette);
    staleLabel_->setVisible(!current);
}

std::string MainWindow::outputText() const {
    // The box's line feeds become the program's line ends.
    return WithLineEnds(txtOutPut_->toPlainText().toStdString());
}

void MainWindow::Solve() {
    // Results that are current stay as they are; the box shows them afresh all the same.
    bool afresh = document_.resultsCurrent();
    SolveCommand::Run(document_);
    ShowSolution(afresh);
}

void MainWindow::ShowElements() {
    if (elementsWindow_ == nullptr) {
        // Made on first use; the destructor deletes it if it is still open.
        elementsWindow_ = new ElementsWindow(signals_, messenger_, commands_, this);
        elementsWindow_->setAttribute(Qt::WA_DeleteOnClose);
        // The shared actions make the main window's shortcuts work in this window too.
        elementsWindow_->addActions(sharedActions_);
        // The new window shows the canvas's selection at once, and listedSelection_ records it so
        // ShowSelection doesn't send it again.
        elementsWindow_->ShowSelection(mouse_.selection());
        listedSelection_ = mouse_.selection();
        connect(elementsWindow_, &ElementsWindow::elementChosen, this,
                [this](const ElementRef& element) {
                    // A row chosen in the list selects on the canvas; ShowPointer then sends it
                    // back to the list through ShowSelection, which doesn't report it as chosen
                    // again.
                    mouse_.Select(element);
                    ShowPointer();
                });
    }
    elementsWindow_->show();
    elementsWindow_->raise();
    elementsWindow_->activateWindow();
}

void MainWindow::ShowWorkedSolution() {
    if (workedSolutionWindow_ == nullptr) {
        workedSolutionWindow_ = new WorkedSolutionWindow(signals_, this);
        workedSolutionWindow_->setAttribute(Qt::WA_DeleteOnClose);
        workedSolutionWindow_->addActions(sharedActions_);
        connect(workedSolutionWindow_, &WorkedSolutionWindow::highlighted, this,
                [this](const std::vector<ElementRef>& elements) {
                    // The elements of the highlighted step are emphasised on the canvas.
                    mouse_.Emphasise(elements);
                    ShowPointer();
                });
    }
    workedSolutionWindow_->show();
    workedSolutionWindow_->raise();
    workedSolutionWindow_->activateWindow();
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
    // The About text, then the version line, then the licence, joined by the program's line end.
    std::string about = kAboutText;
    about += kLineEnd;
    about += "Version : ";
    about += ProgramOptions::Version();
    about += kLineEnd;
    about += kLicenceText;
    messenger_.Show(about, kAboutTitle, MessageIcon::None);
}

} // namespace quervale
