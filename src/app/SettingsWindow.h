// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window: the drawing scale, the save-file path, the default EA and the units,
// shown and edited in place.
#pragma once

#include "platform/DocumentSignals.h"

#include <QPalette>
#include <QWidget>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

namespace quervale {

inline constexpr const char* kScaleRefusedTip =
    "The scale is a whole number of twips per unit, from 1 to 2147483647.";

// The document holds the two settings; every change of a field's text, typed, pasted or
// dropped, goes straight into the document, and the fields follow the document when a command
// changes it (Load brings a scale text). The window lives as long as the run: closing it, or
// Esc, only hides it. Beside the scale it says what the scale in force gives on screen. The
// default EA and the units go into the document when their field is left or Return is pressed,
// each a step of its own; a text refused stays in its field, marked, with the reason as its
// tooltip, and changes nothing. Given the main window, it is a tool window of it, above it.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    // The fields show the document's scale text and path.
    explicit SettingsWindow(DocumentSignals& changes, QWidget* owner = nullptr);

    // Sets the field's text as typing it would, and so the model.
    void SetScaleText(const std::string& text);

    QLineEdit* scaleField() const { return txtscale_; }
    QLineEdit* pathField() const { return txtSettings_; }
    // "1 unit = 0.69 inch" for the scale in force.
    QLabel* scaleMeaning() const { return scaleMeaning_; }
    QLineEdit* defaultEaField() const { return txtDefaultEa_; }
    QLineEdit* forceUnitField() const { return txtForceUnit_; }
    QLineEdit* lengthUnitField() const { return txtLengthUnit_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Follow(const Change& change);
    // A field shows the document's text without telling the document again.
    static void Show(QLineEdit* field, const std::string& text);
    // A refused text stays in the field, marked, while the view keeps the last usable scale.
    void ShowScaleState();
    // The fields of the settings as the document holds them, none marked refused.
    void ShowSettings();
    // Hands a field's text to the document by the edit given; marks the field when refused.
    void TakeSetting(QLineEdit* field, Result<bool> (*edit)(Document&, std::string_view));

    Document& document_;
    QLineEdit* txtscale_;
    QLineEdit* txtSettings_;
    QLabel* scaleMeaning_;
    QLineEdit* txtDefaultEa_;
    QLineEdit* txtForceUnit_;
    QLineEdit* txtLengthUnit_;
    QPalette acceptedPalette_;
    QPalette refusedPalette_;
    bool placed_ = false;
};

} // namespace quervale
