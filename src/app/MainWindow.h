// The main window: the canvas, the output box, the menus and the commands they run.
#pragma once

#include "app/ElementsWindow.h"
#include "app/SettingsWindow.h"
#include "canvas/Canvas.h"
#include "canvas/CanvasFollower.h"
#include "document/Document.h"
#include "editing/ElementCommands.h"
#include "editing/ElementPlacer.h"
#include "editing/Key.h"
#include "editing/Messenger.h"
#include "editing/Placement.h"
#include "editing/Prompter.h"
#include "platform/DocumentSignals.h"

#include <QMainWindow>
#include <QPointer>

#include <string>

class QAction;
class QPlainTextEdit;

namespace quervale {

class CanvasWidget;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(Document& document, Prompter& prompter, Messenger& messenger,
               const std::string& programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The output box's text with the program's CR LF line ends.
    std::string outputText() const;
    QPlainTextEdit* outputBox() const { return txtOutPut_; }
    CanvasWidget* canvasWidget() const { return canvasWidget_; }
    const Canvas& canvas() const { return canvas_; }
    const Placement& placement() const { return placement_; }
    // Every change of the document, as a signal.
    DocumentSignals* documentSignals() { return &signals_; }
    // The elements window while it is open, otherwise null.
    ElementsWindow* elementsWindow() const { return elementsWindow_; }
    SettingsWindow* settingsWindow() { return &settings_; }

    // Places the output box for a window of this outer size (frame included), in twips. A step
    // that would give a negative size is skipped; the others still apply.
    void ApplyLayout(double outerWidthTwips, double outerHeightTwips);
    double outputLeft() const { return outputLeft_; }
    double outputWidth() const { return outputWidth_; }
    double outputHeight() const { return outputHeight_; }

    void HandleKey(Key key);
    void Solve();
    // Write the model to, or read it from, the file the settings window names at that moment.
    // Failures are told in a message box and change nothing.
    void Save();
    void Load();
    void ShowSettings();
    void ShowUsing();
    void ShowAbout();
    // Creates and fills the elements window, or shows the one that is open.
    void ShowElements();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    QAction* AddCommand(QWidget* menu, const char* name, const char* caption);
    void CanvasClicked(double x, double y);
    void ShowPointer();
    void PlaceOutputBox();
    double OuterHeight() const;

    Document& document_;
    Messenger& messenger_;
    DocumentSignals signals_;
    CanvasWidget* canvasWidget_;
    Canvas canvas_;
    CanvasFollower follower_;
    ElementPlacer placer_;
    Placement placement_;
    ElementCommands commands_;
    QPlainTextEdit* txtOutPut_;
    // A window of its own, without an owner; it deletes itself when closed.
    QPointer<ElementsWindow> elementsWindow_;
    SettingsWindow settings_;

    double outputLeft_ = 5160;
    double outputWidth_ = 2415;
    double outputHeight_ = 3975;
};

} // namespace quervale
