// SPDX-License-Identifier: GPL-3.0-or-later
// A GUI application of the tool's own, or the one already running.
#include "GuiApplication.h"

namespace quervale {

GuiApplication::GuiApplication() {
    if (!QCoreApplication::instance())
        own_ = std::make_unique<QGuiApplication>(argc_, argv_);
    else
        ok_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace quervale
