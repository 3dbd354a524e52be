// SPDX-License-Identifier: GPL-3.0-or-later
// The worked solution window: the steps of the method of joints, and the explanation of the
// selected step or of the whole solve.
#pragma once

#include "canvas/HitTest.h"
#include "platform/DocumentSignals.h"
#include "results/Explanation.h"
#include "solver/SolveResult.h"

#include <QWidget>

#include <vector>

class QListWidget;
class QPlainTextEdit;

namespace quervale {

// Follows the document: the results on show, or the model solved as Solve would solve it
// while they are not current. Selecting a step tells the canvas which joint and members it
// took. A tool window of its owner, above it; Esc closes it.
class WorkedSolutionWindow : public QWidget {
    Q_OBJECT

public:
    explicit WorkedSolutionWindow(DocumentSignals& changes, QWidget* owner = nullptr);

    QListWidget* steps() const { return steps_; }
    QPlainTextEdit* text() const { return text_; }

signals:
    // The node of the step's joint and its members; empty when no step is selected.
    void highlighted(const std::vector<ElementRef>& elements);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Refill();
    void ShowStep(int row);

    Document& document_;
    QListWidget* steps_;
    QPlainTextEdit* text_;
    Explanation explanation_;
    SolveResult result_;
    std::string whole_;
};

} // namespace quervale
