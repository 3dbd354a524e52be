// The settings window: the drawing scale and the save-file path, shown and edited in place.
#pragma once

#include "model/Model.h"

#include <QPalette>
#include <QWidget>

#include <string>

class QLineEdit;

namespace quervale {

inline constexpr const char* kScaleRefusedTip =
    "The scale is a whole number of twips per unit, from 1 to 2147483647.";

// The model holds the two settings; the fields show them and every change of a field's text,
// typed, pasted, dropped or set by a command, goes straight into the model. The window lives
// as long as the run: closing it only hides it.
class Form2 : public QWidget {
    Q_OBJECT

public:
    // The start of a run: the scale field shows the model's scale text, then the path field
    // the default save-file path for a program in programFolder.
    Form2(Model& model, const std::string& programFolder);

    // Each sets the field's text as typing it would, and so the model.
    void SetScaleText(const std::string& text);
    void SetSaveFilePath(const std::string& path);

    QLineEdit* scaleField() const { return txtscale_; }
    QLineEdit* pathField() const { return txtSettings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ScaleTextChanged(const QString& text);
    // A refused text stays in the field, marked, while the model keeps the last usable scale.
    void ShowScaleState();

    Model& model_;
    QLineEdit* txtscale_;
    QLineEdit* txtSettings_;
    QPalette acceptedPalette_;
    QPalette refusedPalette_;
    bool placed_ = false;
};

} // namespace quervale
