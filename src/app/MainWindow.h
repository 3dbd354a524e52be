// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the canvas, the output box, the menus and the commands they run.
#pragma once

#include "app/ElementsWindow.h"
#include "app/SettingsWindow.h"
#include "app/WorkedSolutionWindow.h"
#include "canvas/Canvas.h"
#include "canvas/CanvasFollower.h"
#include "canvas/Viewport.h"
#include "document/Document.h"
#include "editing/CanvasMouse.h"
#include "editing/Dialogs.h"
#include "editing/ElementCommands.h"
#include "editing/ElementPlacer.h"
#include "editing/ExportCommands.h"
#include "editing/FileCommands.h"
#include "editing/Key.h"
#include "editing/Placement.h"
#include "editing/Preferences.h"
#include "editing/RecentFiles.h"
#include "platform/DocumentSignals.h"
#include "platform/QtExporter.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace quervale {

class CanvasWidget;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The start of a run: the document's file becomes savefile.qvf in programFolder, or in the
    // documents folder or home when the program's folder cannot be written.
    MainWindow(Document& document, const Dialogs& dialogs, Preferences& preferences,
               const std::string& programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The output box's text with the program's CR LF line ends.
    std::string outputText() const;
    QPlainTextEdit* outputBox() const { return txtOutPut_; }
    // Whether the output box shows the results of the model as it stands.
    bool resultsCurrent() const { return !resultsStale_; }
    CanvasWidget* canvasWidget() const { return canvasWidget_; }
    const Canvas& canvas() const { return canvas_; }
    const Placement& placement() const { return placement_; }
    const CanvasMouse& mouse() const { return mouse_; }
    FileCommands& fileCommands() { return files_; }
    // The file named on the command line, shown fitted as every opened file is.
    void OpenAtStart(const std::string& path);
    // Every change of the document, as a signal.
    DocumentSignals* documentSignals() { return &signals_; }
    // The elements window while it is open, otherwise null.
    ElementsWindow* elementsWindow() const { return elementsWindow_; }
    // The worked solution window while it is open, otherwise null.
    WorkedSolutionWindow* workedSolutionWindow() const { return workedSolutionWindow_; }
    SettingsWindow* settingsWindow() { return &settings_; }
    // What a right click on a member offers: Set EA...; and the member it was opened on.
    QMenu* memberMenu() const { return memberMenu_; }
    int memberMenuMember() const { return memberMenuMember_; }

    // Places the output box for a window of this outer size (frame included), in twips. A step
    // that would give a negative size is skipped; the others still apply.
    void ApplyLayout(double outerWidthTwips, double outerHeightTwips);
    double outputLeft() const { return outputLeft_; }
    double outputWidth() const { return outputWidth_; }
    double outputHeight() const { return outputHeight_; }

    void HandleKey(Key key);
    void Solve();
    void ShowSettings();
    void ShowUsing();
    void ShowAbout();
    // Creates and fills the elements window, or shows the one that is open.
    void ShowElements();
    // Creates the worked solution window, or shows the one that is open.
    void ShowWorkedSolution();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    QAction* AddCommand(QWidget* menu, const char* name, const char* caption);
    void CanvasPressed(MouseButton button, double x, double y, bool onLabel);
    // The pointer, the overlay and the status bar's hint after anything the mouse or a key did.
    void ShowPointer();
    // The selection named in the status bar, when it or the model has changed since last
    // shown, and chosen in the elements window when the mouse or a key changed it.
    void ShowSelection();
    void ShowSharedPoint(const Change& change);
    // A note in the status bar for a while: what the last command did beyond what it shows.
    void ShowNote(const std::string& note);
    // Fits a file just opened to the canvas, now if the canvas is shown, else when it is.
    void FitOpenedFile();
    // Runs an open command so that the file it opens is shown fitted.
    void Opening(const std::function<void()>& open);
    // Whether any node lies on the canvas left of the output box; true for a truss without nodes.
    bool AnyNodeShown() const;
    // Whether the focus is where keys are typed, so that Delete and the arrows are the text's.
    bool TypingHasFocus() const;
    void PlaceOutputBox();
    void Follow(const Change& change);
    void ShowHistory();
    void ShowFile();
    // The document's results in the output box, marked when they no longer hold; afresh, the box
    // is filled again even when they are the ones it shows.
    void ShowSolution(bool afresh = false);
    void ShowResults(bool current);
    void FillRecentMenu();
    // Whether a key event in the window is one of the program's shortcuts there, which win
    // over the focused widget's own use of the keys (Ctrl+Z in the output box is Undo, not the
    // box's undo).
    bool IsWindowShortcut(const QKeyEvent& event, const QWidget* window) const;

    Document& document_;
    Messenger& messenger_;
    RecentFiles recent_;
    FileCommands files_;
    CanvasWidget* canvasWidget_;
    Canvas canvas_;
    CanvasFollower follower_;
    ElementPlacer placer_;
    Placement placement_;
    ElementCommands commands_;
    CanvasMouse mouse_;
    // Listeners hear a change in the order they were added, and the window reads the canvas's,
    // the placement's and the mouse's state when it hears one: it listens after them.
    DocumentSignals signals_;
    Preferences& preferences_;
    QPlainTextEdit* txtOutPut_;
    QLabel* hintLabel_;
    QLabel* noteLabel_;
    QLabel* staleLabel_;
    QLabel* selectionLabel_;
    QLabel* positionLabel_;
    QLabel* fileLabel_;
    QLabel* modifiedLabel_;
    QTimer noteTimer_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* memberMenu_ = nullptr;
    int memberMenuMember_ = 0;
    QAction* memberForces_ = nullptr;
    // The commands whose shortcuts reach every window of the program.
    QList<QAction*> sharedActions_;
    // A tool window of this one; it deletes itself when closed.
    QPointer<ElementsWindow> elementsWindow_;
    QPointer<WorkedSolutionWindow> workedSolutionWindow_;
    SettingsWindow settings_;
    bool resultsStale_ = false;
    // The selection as the elements window and the status bar last showed it. A selection the
    // model's change let go of leaves the lists as they are: a row removed there stays chosen.
    std::optional<ElementRef> listedSelection_;
    std::optional<ElementRef> namedSelection_;
    bool selectionNamed_ = false;
    // The results the output box shows, kept so that the box changes only with them.
    std::shared_ptr<const Solution> shownSolution_;
    // A file just opened is fitted to the canvas again whenever the canvas changes its size (a
    // window maximised after the file was read), until the view or the truss is changed.
    bool fitOpened_ = false;
    bool opening_ = false;
    std::optional<ViewPlace> fittedView_;

    double outputLeft_ = 5160;
    double outputWidth_ = 2415;
    double outputHeight_ = 3975;

    QtExporter exporter_;
    ExportCommands exports_;
};

} // namespace quervale
