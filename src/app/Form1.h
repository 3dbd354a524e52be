// The main window: the canvas, the output box, the menus and the commands they run.
#pragma once

#include "canvas/Canvas.h"
#include "editing/ElementCommands.h"
#include "editing/ElementPlacer.h"
#include "editing/Placement.h"
#include "elements/Form3.h"
#include "model/Model.h"
#include "platform/Key.h"
#include "platform/Messenger.h"
#include "platform/Prompter.h"
#include "settings/Form2.h"

#include <QMainWindow>
#include <QPointer>

#include <string>

class QAction;
class QPlainTextEdit;

namespace quervale {

class CanvasWidget;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    Form1(Model& model, Prompter& prompter, Messenger& messenger, const std::string& programFolder,
          QWidget* parent = nullptr);
    ~Form1() override;

    // The output box's text with the program's CR LF line ends.
    std::string outputText() const;
    QPlainTextEdit* outputBox() const { return txtOutPut_; }
    CanvasWidget* canvasWidget() const { return canvasWidget_; }
    const Placement& placement() const { return placement_; }
    // The elements window while it is open, otherwise null.
    Form3* elementsWindow() const { return form3_; }
    Form2* settingsWindow() { return &settings_; }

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

signals:
    // Every command that changes the model emits this once it is done.
    void modelChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    QAction* AddCommand(QWidget* menu, const char* name, const char* caption);
    // Runs an editing command and tells the other windows when the model changed.
    void Edit(bool (ElementCommands::*command)());
    void CanvasClicked(double x, double y);
    void ShowPointer();
    void PlaceOutputBox();
    double OuterHeight() const;

    Model& model_;
    Messenger& messenger_;
    CanvasWidget* canvasWidget_;
    Canvas canvas_;
    ElementPlacer placer_;
    Placement placement_;
    ElementCommands commands_;
    QPlainTextEdit* txtOutPut_;
    // A window of its own, without an owner; it deletes itself when closed.
    QPointer<Form3> form3_;
    Form2 settings_;

    static constexpr double kOutputTop = 120;
    double outputLeft_ = 5160;
    double outputWidth_ = 2415;
    double outputHeight_ = 3975;
};

} // namespace quervale
