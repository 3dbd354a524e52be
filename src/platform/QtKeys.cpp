// Qt key codes to the program's keys.
#include "platform/QtKeys.h"

#include <QKeyEvent>

namespace quervale {

Key KeyOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_F1:
        return Key::F1;
    case Qt::Key_F2:
        return Key::F2;
    case Qt::Key_F3:
        return Key::F3;
    case Qt::Key_F4:
        return Key::F4;
    case Qt::Key_F5:
        return Key::F5;
    case Qt::Key_F6:
        return Key::F6;
    case Qt::Key_Escape:
        return Key::Escape;
    default:
        return Key::Other;
    }
}

} // namespace quervale
