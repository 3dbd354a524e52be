// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt application the drawing commands need for fonts and pictures, without a display.
#pragma once

#include <QGuiApplication>

#include <filesystem>
#include <memory>

namespace quervale {

// Starts a GUI application on the offscreen platform, unless one is running already (the tests
// run the tool in-process under their own). Without XDG_RUNTIME_DIR it gives Qt a private
// runtime folder of its own for as long as it runs, so that Qt has nothing to warn about on
// standard error, where scripts read the tool's messages.
class GuiApplication {
public:
    GuiApplication();
    ~GuiApplication();
    GuiApplication(const GuiApplication&) = delete;
    GuiApplication& operator=(const GuiApplication&) = delete;

    // False when the application running is not a GUI one.
    bool ok() const { return ok_; }

private:
    // QGuiApplication keeps a reference to the count and the arguments while it lives.
    int argc_ = 3;
    char name_[13] = "quervale-cli";
    char platformOption_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {name_, platformOption_, platform_, nullptr};
    std::filesystem::path runtimeFolder_; // empty unless this made one
    std::unique_ptr<QGuiApplication> own_;
    bool ok_ = true;
};

} // namespace quervale
