// SPDX-License-Identifier: GPL-3.0-or-later
// The document's changes as a Qt signal, for windows that follow the model.
#pragma once

#include "document/Document.h"

#include <QObject>

namespace quervale {

class DocumentSignals : public QObject {
    Q_OBJECT

public:
    explicit DocumentSignals(Document& document, QObject* parent = nullptr);
    ~DocumentSignals() override;

    Document& document() const { return document_; }

signals:
    // Once for every change, after it, with what it was.
    void changed(quervale::Change change);

private:
    Document& document_;
    int listener_;
};

} // namespace quervale
