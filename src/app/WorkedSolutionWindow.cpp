// SPDX-License-Identifier: GPL-3.0-or-later
// The worked solution window's list of steps, its text, and what a selected step highlights.
#include "app/WorkedSolutionWindow.h"

#include "editing/SolveCommand.h"
#include "model/LineEnd.h"
#include "results/ExplanationText.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quervale {

// The list's row change is tied to ShowStep before the first Refill, and Refill is run once here
// so that the window opens already filled before any change of the document arrives.
WorkedSolutionWindow::WorkedSolutionWindow(DocumentSignals& changes, QWidget* owner)
    : QWidget(owner, Qt::Tool), document_(changes.document()), steps_(new QListWidget(this)),
      text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("WorkedSolution"));
    setWindowTitle(QStringLiteral("Worked Solution"));
    steps_->setObjectName(QStringLiteral("listSteps"));
    text_->setObjectName(QStringLiteral("txtWorked"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps_, 1);
    layout->addWidget(text_, 2);
    resize(640, 560);
    connect(steps_, &QListWidget::currentRowChanged, this, &WorkedSolutionWindow::ShowStep);
    Refill();
    connect(&changes, &DocumentSignals::changed, this, [this](const Change& change) {
        // The steps depend on both the truss and the results shown, so either kind of change
        // rebuilds the whole list.
        if (ChangesTruss(change) || change.subject == Subject::Results)
            Refill();
    });
}

void WorkedSolutionWindow::Refill() {
    // Results that are not current are passed as null, so the explanation is not built from forces
    // of an earlier truss.
    const SolvedModel solved = SolveCommand::ForExport(
        document_.model(), document_.resultsCurrent() ? document_.results() : nullptr);
    result_ = solved.result;
    explanation_ = Explain(solved.model.truss, result_);
    whole_ = WithLineFeeds(ExplanationText(explanation_, result_));
    // Without the blocker, clearing and refilling the list would call ShowStep once per row
    // change; ShowStep(-1) at the end does it once instead.
    const QSignalBlocker quiet(steps_);
    steps_->clear();
    int number = 0;
    for (const ExplainedStep& step : explanation_.steps)
        steps_->addItem(QString::fromStdString(StepLines(step, ++number).front()));
    steps_->setCurrentRow(-1);
    ShowStep(-1);
}

void WorkedSolutionWindow::ShowStep(int row) {
    std::vector<ElementRef> elements;
    // Row -1, no selection after a refill or a cleared list, shows the whole explanation and sends
    // an empty list, which clears the canvas's highlight.
    if (row < 0 || row >= static_cast<int>(explanation_.steps.size())) {
        text_->setPlainText(QString::fromStdString(whole_));
        emit highlighted(elements);
        return;
    }
    const ExplainedStep& step = explanation_.steps[static_cast<std::size_t>(row)];
    std::string lines;
    for (const std::string& line : StepLines(step, row + 1))
        lines += line + "\n";
    text_->setPlainText(QString::fromStdString(lines));
    // The step's joint comes first, then each member it took.
    elements.push_back({ElementKind::Node, step.joint});
    for (int member : step.members)
        elements.push_back({ElementKind::Member, member});
    emit highlighted(elements);
}

void WorkedSolutionWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WorkedSolutionWindow::closeEvent(QCloseEvent* event) {
    // The canvas would otherwise keep the last step marked after the window is gone.
    emit highlighted({});
    QWidget::closeEvent(event);
}

} // namespace quervale
