// SPDX-License-Identifier: GPL-3.0-or-later
// Passes each change of the document on as a signal.
#include "platform/DocumentSignals.h"

namespace quervale {

DocumentSignals::DocumentSignals(Document& document, QObject* parent)
    : QObject(parent), document_(document),
      listener_(document.AddListener([this](const Change& change) { emit changed(change); })) {}

DocumentSignals::~DocumentSignals() {
    document_.RemoveListener(listener_);
}

} // namespace quervale
