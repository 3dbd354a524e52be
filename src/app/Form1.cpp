// The main window's construction, layout rule, key preview, Solve and help commands.
#include "app/Form1.h"

#include "app/HelpTexts.h"
#include "platform/CanvasWidget.h"
#include "platform/QtKeys.h"
#include "platform/Twips.h"
#include "settings/SaveFileReader.h"
#include "settings/SaveFileWriter.h"
#include "solver/Solve.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace quervale {

namespace {

// The client area at start, in twips; the constructor adds the menu bar's height so the area below
// the bar keeps this height.
constexpr double kRestoredClientWidth = 9270;
constexpr double kRestoredClientHeight = 5280;

} // namespace

// Members are built in the header's order: canvasWidget_ exists before canvas_ takes it, canvas_
// before placer_, placement_ and commands_, and txtOutPut_ is made after canvasWidget_, which is
// its parent.
Form1::Form1(Model& model, Prompter& prompter, Messenger& messenger,
             const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), model_(model), messenger_(messenger),
      canvasWidget_(new CanvasWidget(this)), canvas_(model, *canvasWidget_),
      placer_(model, canvas_, prompter, messenger), placement_(model, canvas_, placer_),
      commands_(model, canvas_, placer_, prompter), txtOutPut_(new QPlainTextEdit(canvasWidget_)),
      settings_(model, programFolder) {
    setWindowTitle(QStringLiteral("Quervale"));
    setObjectName(QStringLiteral("Form1"));
    setCentralWidget(canvasWidget_);
    // The widget asks these at the time it needs them, so it always gets the current outer height
    // and the output box's current left edge.
    canvasWidget_->SetWindowMetrics([this] { return OuterHeight(); },
                                    [this] { return outputLeft_; });
    connect(canvasWidget_, &CanvasWidget::canvasPressed, this, &Form1::CanvasClicked);

    // The output box is a child of the canvas widget, so its geometry is in the canvas's
    // coordinates and it lies over the canvas's right side.
    txtOutPut_->setObjectName(QStringLiteral("txtOutPut"));
    txtOutPut_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutPut_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The first placement uses the fields' defaults; each resize places the box again through
    // ApplyLayout.
    PlaceOutputBox();

    CreateActions();
    // As an application-wide filter it sees every key press first, so F1 to F6 work whichever
    // widget of this window has focus.
    qApp->installEventFilter(this);

    resize(ToPixels(kRestoredClientWidth, *this),
           ToPixels(kRestoredClientHeight, *this) + menuBar()->sizeHint().height());
}

Form1::~Form1() {
    // form3_ is a QPointer, null once the elements window has deleted itself on close; deleting
    // null does nothing.
    delete form3_;
}

void Form1::CreateActions() {
    QMenuBar* bar = menuBar();
    connect(AddCommand(bar, "mnuOrigin", "Origin"), &QAction::triggered, this, [this] {
        placement_.ArmOrigin();
        ShowPointer();
    });
    // Wraps an ElementCommands member that returns whether the model changed; Edit emits
    // modelChanged only then.
    auto edit = [this](QAction* action, bool (ElementCommands::*command)()) {
        connect(action, &QAction::triggered, this, [this, command] { Edit(command); });
        return action;
    };
    edit(AddCommand(bar, "mnuNode", "Node(F1)"), &ElementCommands::Node);
    edit(AddCommand(bar, "mnuMember", "Member(F2)"), &ElementCommands::Member);
    edit(AddCommand(bar, "mnuForce", "Force(F3)"), &ElementCommands::Force);
    edit(AddCommand(bar, "mnuHinge", "Hinge(F4)"), &ElementCommands::Hinge);
    edit(AddCommand(bar, "mnuRoller", "Roller(F5)"), &ElementCommands::Roller);
    connect(AddCommand(bar, "mnuSolve", "Solve(F6)"), &QAction::triggered, this, &Form1::Solve);

    QMenu* editMenu = bar->addMenu(QStringLiteral("Edit"));
    editMenu->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
    QAction* save = AddCommand(editMenu, "mnusave", "Save");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &Form1::Save);
    QAction* load = AddCommand(editMenu, "mnuload", "Load");
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(load, &QAction::triggered, this, &Form1::Load);
    // Clear runs through the same wrapper, so clearing a model that had elements tells the other
    // windows as well.
    edit(AddCommand(editMenu, "mnuClear", "Clear"), &ElementCommands::Clear)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* elements = AddCommand(editMenu, "mnuElements", "Elements");
    elements->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(elements, &QAction::triggered, this, &Form1::ShowElements);
    connect(AddCommand(editMenu, "mnuSettings", "Settings"), &QAction::triggered, this,
            &Form1::ShowSettings);

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    connect(AddCommand(help, "mnuUsing", "Using Quervale"), &QAction::triggered, this,
            &Form1::ShowUsing);
    connect(AddCommand(help, "mnuAbout", "About"), &QAction::triggered, this, &Form1::ShowAbout);
}

// The action is owned by the window, not by the menu it is added to.
QAction* Form1::AddCommand(QWidget* menu, const char* name, const char* caption) {
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

// The outer height includes the frame, in twips.
double Form1::OuterHeight() const {
    return frameGeometry().height() * TwipsPerPixel(*this);
}

void Form1::ApplyLayout(double outerWidthTwips, double outerHeightTwips) {
    // The box is 3000 twips wide and ends 300 twips from the window's right: an outer width of
    // 9600 puts its left at 6300. Its height is the outer height less 1200, so an outer height of
    // 6000 gives 4800; below 1200 the old height stays.
    outputWidth_ = 3000;
    outputLeft_ = outerWidthTwips - (outputWidth_ + 300);
    double height = outerHeightTwips - 1200;
    if (height >= 0)
        outputHeight_ = height;
    PlaceOutputBox();
}

void Form1::PlaceOutputBox() {
    // The top stays at kOutputTop whatever the window's size.
    txtOutPut_->setGeometry(ToPixels(outputLeft_, *this), ToPixels(kOutputTop, *this),
                            ToPixels(outputWidth_, *this), ToPixels(outputHeight_, *this));
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    double twipsPerPixel = TwipsPerPixel(*this);
    QRect outer = frameGeometry();
    ApplyLayout(outer.width() * twipsPerPixel, outer.height() * twipsPerPixel);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the main window closes every other window and quits, so the elements and settings
    // windows never keep the program alive on their own.
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys sent to widgets of this window are taken; the elements and settings windows keep
    // theirs.
    if (widget == nullptr || widget->window() != this)
        return false;
    Key key = KeyOf(*static_cast<QKeyEvent*>(event));
    // Keys KeyOf doesn't know pass on to the widget; the known ones are consumed here, so the
    // focused widget never sees them as well.
    if (key == Key::Other)
        return false;
    HandleKey(key);
    return true;
}

void Form1::HandleKey(Key key) {
    // F6 solves at once; every other key goes to the placement, and the pointer follows its new
    // state.
    if (key == Key::F6) {
        Solve();
        return;
    }
    placement_.HandleKey(key);
    ShowPointer();
}

void Form1::CanvasClicked(double x, double y) {
    // The pointer is updated whether or not the click changed the model; only a change is told to
    // the other windows.
    bool changed = placement_.Click(x, y);
    ShowPointer();
    if (changed)
        emit modelChanged();
}

void Form1::Edit(bool (ElementCommands::*command)()) {
    if ((commands_.*command)())
        emit modelChanged();
}

void Form1::ShowPointer() {
    switch (placement_.pointer()) {
    case Pointer::Default:
        canvasWidget_->unsetCursor();
        return;
    case Pointer::Crosshair:
        canvasWidget_->setCursor(Qt::CrossCursor);
        return;
    }
}

std::string Form1::outputText() const {
    // The box holds line feeds; each becomes CR LF, the program's own line end.
    return txtOutPut_->toPlainText()
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
        .toStdString();
}

void Form1::Solve() {
    // With fewer than two nodes nothing happens, and the box keeps what it showed.
    if (model_.nodeCount() < 2)
        return;
    // The old report and the canvas's labels go before the new report is shown.
    txtOutPut_->clear();
    std::string report = quervale::Solve(model_);
    canvas_.RemoveAllLabels();
    canvas_.Redraw();
    txtOutPut_->setPlainText(
        QString::fromStdString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Emitted after a solve too, so the elements window refills with the new values.
    emit modelChanged();
}

void Form1::ShowElements() {
    // The window is made on first use; after it closes and deletes itself, form3_ is null and the
    // next call builds a new one.
    if (form3_ == nullptr) {
        form3_ = new Form3(model_, canvas_);
        form3_->setAttribute(Qt::WA_DeleteOnClose);
        // Changes made here refill the elements window; its own changes are passed on as this
        // window's modelChanged, which in turn refills it as well.
        connect(this, &Form1::modelChanged, form3_, &Form3::Refill);
        connect(form3_, &Form3::modelChanged, this, &Form1::modelChanged);
    }
    form3_->show();
    form3_->raise();
    form3_->activateWindow();
}

void Form1::Save() {
    // The path is read at the moment of the command, so an edit in the settings window applies to
    // the next save.
    const std::string& path = model_.saveFilePath();
    Status saved = WriteSaveFile(model_, path);
    if (!saved)
        messenger_.Show("Could not save to " + path + ": " + saved.error(), kErrorTitle,
                        MessageIcon::Error);
}

// The file is read whole before anything is cleared, so a wrong path or a damaged file costs
// the user nothing but the message.
void Form1::Load() {
    const std::string& path = model_.saveFilePath();
    Result<Model> read = ReadSaveFile(path);
    if (!read) {
        messenger_.Show("Could not load " + path + ": " + read.error(), kErrorTitle,
                        MessageIcon::Error);
        return;
    }
    // The old model is cleared through the editing commands before the read one takes its place.
    commands_.Clear();
    model_.TakeLoaded(std::move(read.value()));
    // The settings window's scale field takes the loaded model's scale.
    settings_.SetScaleText(model_.scaleText());
    canvas_.Redraw();
    emit modelChanged();
}

void Form1::ShowSettings() {
    // The settings window is a member and lives as long as this one; each call shows, raises and
    // activates it.
    settings_.show();
    settings_.raise();
    settings_.activateWindow();
}

void Form1::ShowUsing() {
    // The help text shows with an information icon; About below shows with none.
    messenger_.Show(kUsingText, kUsingTitle, MessageIcon::Information);
}

void Form1::ShowAbout() {
    messenger_.Show(kAboutText, kAboutTitle, MessageIcon::None);
}

} // namespace quervale
