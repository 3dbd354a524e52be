// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window's layout in twips, the scale, path, EA and unit fields, and drops of save
// files.
#include "app/SettingsWindow.h"

#include "editing/SettingEdits.h"
#include "io/SaveFileFromDrop.h"
#include "model/NumberText.h"
#include "platform/DroppedFiles.h"
#include "platform/Twips.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quervale {

namespace {

constexpr double kSettingsClientWidth = 4560;
constexpr double kSettingsClientHeight = 3300;
constexpr double kFrameLeft = 120;
constexpr double kFrameWidth = 4335;
constexpr double kFrameHeight = 735;
constexpr double kScaleFrameTop = 0;
constexpr double kFileFrameTop = 840;
// The default EA and the units, a row each: a caption, then its field.
constexpr double kAnalysisFrameTop = 1680;
constexpr double kAnalysisFrameHeight = 1515;
constexpr double kRowStep = 420;
constexpr double kCaptionWidth = 1500;
constexpr const char* kDefaultEaTip = "The EA of every member that has none of its own";
constexpr double kFieldLeft = 120;
constexpr double kFieldTop = 240;
constexpr double kFieldWidth = 4095;
constexpr double kFieldHeight = 375;
// The scale field leaves room beside it for what the scale means.
constexpr double kScaleFieldWidth = 1800;
constexpr double kMeaningGap = 120;
constexpr double kTwipsPerInch = 1440;

const QColor kRefusedBackground(255, 160, 160);

// One unit of the model on screen, in inches, to at least two significant digits.
std::string ScaleMeaning(std::int32_t scale) {
    double inches = scale / kTwipsPerInch;
    int decimals = std::max(2, 1 - static_cast<int>(std::floor(std::log10(inches))));
    std::string shown = RoundedNumberText(inches, decimals);
    return "1 unit = " + shown + (inches > 1 ? " inches" : " inch");
}

} // namespace

SettingsWindow::SettingsWindow(DocumentSignals& changes, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      document_(changes.document()) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Settings"));
    // Closing the settings window hides it; it must never be what ends the run.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto pixels = [this](double twips) { return ToPixels(twips, *this); };
    auto field = [&](const char* frameName, const char* caption, double top,
                     const char* fieldName) {
        auto* frame = new QGroupBox(QString::fromLatin1(caption), this);
        frame->setObjectName(QString::fromLatin1(frameName));
        frame->setGeometry(pixels(kFrameLeft), pixels(top), pixels(kFrameWidth),
                           pixels(kFrameHeight));
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QString::fromLatin1(fieldName));
        edit->setGeometry(pixels(kFieldLeft), pixels(kFieldTop), pixels(kFieldWidth),
                          pixels(kFieldHeight));
        return edit;
    };
    txtscale_ =
        field("FraScale", "Scale: twips per unit (1,440 to the inch)", kScaleFrameTop, "txtscale");
    txtSettings_ = field("FraSettingsFile", "Settings file", kFileFrameTop, "txtSettings");
    txtscale_->resize(pixels(kScaleFieldWidth), pixels(kFieldHeight));
    auto* analysis = new QGroupBox(QStringLiteral("Stiffness and units"), this);
    analysis->setObjectName(QStringLiteral("FraAnalysis"));
    analysis->setGeometry(pixels(kFrameLeft), pixels(kAnalysisFrameTop), pixels(kFrameWidth),
                          pixels(kAnalysisFrameHeight));
    int row = 0;
    auto settingRow = [&](const char* caption, const char* fieldName) {
        double top = kFieldTop + kRowStep * row++;
        auto* label = new QLabel(QString::fromLatin1(caption), analysis);
        label->setGeometry(pixels(kFieldLeft), pixels(top), pixels(kCaptionWidth),
                           pixels(kFieldHeight));
        auto* edit = new QLineEdit(analysis);
        edit->setObjectName(QString::fromLatin1(fieldName));
        edit->setGeometry(pixels(kFieldLeft + kCaptionWidth), pixels(top),
                          pixels(kFieldWidth - kCaptionWidth), pixels(kFieldHeight));
        edit->setAcceptDrops(false);
        return edit;
    };
    txtDefaultEa_ = settingRow("Default EA", "txtDefaultEa");
    txtForceUnit_ = settingRow("Force unit", "txtForceUnit");
    txtLengthUnit_ = settingRow("Length unit", "txtLengthUnit");

    scaleMeaning_ = new QLabel(txtscale_->parentWidget());
    scaleMeaning_->setObjectName(QStringLiteral("lblScaleMeaning"));
    scaleMeaning_->setGeometry(
        pixels(kFieldLeft + kScaleFieldWidth + kMeaningGap), pixels(kFieldTop),
        pixels(kFieldWidth - kScaleFieldWidth - kMeaningGap), pixels(kFieldHeight));
    setFixedSize(pixels(kSettingsClientWidth), pixels(kSettingsClientHeight));
    setTabOrder(txtscale_, txtSettings_);
    setTabOrder(txtSettings_, txtDefaultEa_);
    setTabOrder(txtDefaultEa_, txtForceUnit_);
    setTabOrder(txtForceUnit_, txtLengthUnit_);

    txtscale_->setAcceptDrops(false);
    txtSettings_->setToolTip(QStringLiteral("Drag n drop Quervale save file here"));
    txtSettings_->installEventFilter(this);

    acceptedPalette_ = txtscale_->palette();
    refusedPalette_ = acceptedPalette_;
    refusedPalette_.setColor(QPalette::Base, kRefusedBackground);

    connect(txtscale_, &QLineEdit::textChanged, this,
            [this](const QString& text) { (void)document_.SetScaleText(text.toStdString()); });
    // The scale follows every key; Return also draws the model again at it.
    connect(txtscale_, &QLineEdit::returnPressed, this, [this] { document_.ShowView(); });
    connect(txtSettings_, &QLineEdit::textChanged, this,
            [this](const QString& text) { document_.SetPath(text.toStdString()); });
    connect(&changes, &DocumentSignals::changed, this, &SettingsWindow::Follow);
    connect(txtDefaultEa_, &QLineEdit::editingFinished, this,
            [this] { TakeSetting(txtDefaultEa_, &SetDefaultEaFromText); });
    connect(txtForceUnit_, &QLineEdit::editingFinished, this,
            [this] { TakeSetting(txtForceUnit_, &SetForceUnitFromText); });
    connect(txtLengthUnit_, &QLineEdit::editingFinished, this,
            [this] { TakeSetting(txtLengthUnit_, &SetLengthUnitFromText); });

    Show(txtscale_, document_.view().scaleText());
    ShowScaleState();
    Show(txtSettings_, document_.path());
    ShowSettings();
}

void SettingsWindow::SetScaleText(const std::string& text) {
    txtscale_->setText(QString::fromStdString(text));
}

void SettingsWindow::Follow(const Change& change) {
    // A model read from a file or restored by an undo brings its own scale text and file.
    const bool model = change.subject == Subject::Model;
    if (model || change.subject == Subject::Scale || change.subject == Subject::View) {
        Show(txtscale_, document_.view().scaleText());
        ShowScaleState();
    }
    if (model || change.subject == Subject::Path)
        Show(txtSettings_, document_.path());
    if (model || change.subject == Subject::Settings)
        ShowSettings();
}

void SettingsWindow::ShowSettings() {
    const AnalysisSettings& settings = document_.model().settings;
    Show(txtDefaultEa_, GeneralNumberText(settings.defaultEa));
    Show(txtForceUnit_, settings.forceUnit);
    Show(txtLengthUnit_, settings.lengthUnit);
    for (QLineEdit* field : {txtDefaultEa_, txtForceUnit_, txtLengthUnit_}) {
        field->setPalette(acceptedPalette_);
        field->setToolTip(field == txtDefaultEa_ ? QString::fromLatin1(kDefaultEaTip) : QString());
    }
}

void SettingsWindow::TakeSetting(QLineEdit* field,
                                 Result<bool> (*edit)(Document&, std::string_view)) {
    Result<bool> taken = edit(document_, field->text().toStdString());
    if (taken) {
        // What the document holds, as it writes it ("2.1e5" shows as 210000).
        ShowSettings();
        return;
    }
    field->setPalette(refusedPalette_);
    field->setToolTip(QString::fromStdString(taken.error()));
}

void SettingsWindow::Show(QLineEdit* field, const std::string& text) {
    QString shown = QString::fromStdString(text);
    if (field->text() == shown)
        return;
    // The cursor stays where the user left it when the text comes back as typed.
    QSignalBlocker quiet(field);
    field->setText(shown);
}

void SettingsWindow::ShowScaleState() {
    bool accepted = document_.view().scaleAccepted();
    txtscale_->setPalette(accepted ? acceptedPalette_ : refusedPalette_);
    txtscale_->setToolTip(accepted ? QString() : QString::fromLatin1(kScaleRefusedTip));
    scaleMeaning_->setText(QString::fromStdString(ScaleMeaning(document_.view().scale())));
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtSettings_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only a drop that would be taken is offered, so the pointer tells the user before
        // the button is let go; text is refused too, or the field would insert it.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (SaveFileFromDrop(DroppedPaths(drag->mimeData())))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (std::optional<std::string> path = SaveFileFromDrop(DroppedPaths(drop->mimeData()))) {
            document_.SetPath(*path);
            drop->acceptProposedAction();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

void SettingsWindow::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        // The frame is known once the window exists, which it does by now where the
        // platform tells it; move() places the frame.
        QRect screenArea = screen()->availableGeometry();
        QSize outer = frameGeometry().size();
        move(screenArea.x() + (screenArea.width() - outer.width()) / 2,
             screenArea.y() + (screenArea.height() - outer.height()) / 2);
    }
    QWidget::showEvent(event);
}

// Esc puts the window away, as it does a dialog; the fields and lists leave it to the window.
void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quervale
