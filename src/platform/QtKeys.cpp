// SPDX-License-Identifier: GPL-3.0-or-later
// Qt key codes and mouse buttons to the program's own.
#include "platform/QtKeys.h"

#include <QKeyEvent>

namespace quervale {

// Only twelve keys are told apart: F1 to F6, Escape, Delete and the four arrows. Every other key,
// letters and digits included, is Key::Other.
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
    case Qt::Key_Delete:
        return Key::Delete;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    default:
        return Key::Other;
    }
}

// Only the left, middle and right buttons have their own value; any other button, such as a side
// button, is MouseButton::Other.
MouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    case Qt::RightButton:
        return MouseButton::Right;
    default:
        return MouseButton::Other;
    }
}

} // namespace quervale
