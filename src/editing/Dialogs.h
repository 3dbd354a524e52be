// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs the commands talk to the user through, handed to the windows together.
#pragma once

#include "editing/FileChooser.h"
#include "editing/Messenger.h"
#include "editing/Prompter.h"
#include "editing/Questioner.h"

namespace quervale {

struct Dialogs {
    Prompter& prompter;
    Messenger& messenger;
    FileChooser& files;
    Questioner& questioner;
};

} // namespace quervale
