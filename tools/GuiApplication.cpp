// SPDX-License-Identifier: GPL-3.0-or-later
// A GUI application of the tool's own, or the one already running.
#include "GuiApplication.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace quervale {

namespace {

// A folder only this user can enter, as the runtime folder must be; empty when none can be
// made, and Qt then says so itself.
std::filesystem::path PrivateRuntimeFolder() {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    std::string name = (temporary / "quervale-cli-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
        return {};
    return name;
}

} // namespace

GuiApplication::GuiApplication() {
    if (QCoreApplication::instance()) {
        ok_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        return;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        runtimeFolder_ = PrivateRuntimeFolder();
        if (!runtimeFolder_.empty())
            ::setenv("XDG_RUNTIME_DIR", runtimeFolder_.c_str(), 1);
    }
    own_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

GuiApplication::~GuiApplication() {
    own_.reset();
    if (!runtimeFolder_.empty()) {
        ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(runtimeFolder_, ignored);
    }
}

} // namespace quervale
