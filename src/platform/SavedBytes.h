// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program writes besides save files (pictures, reports, results), written whole or not
// at all.
#pragma once

#include "model/Result.h"

#include <QByteArray>

#include <string>

namespace quervale {

// The bytes are written beside the path and renamed over it, so a failed write leaves an older
// file as it was and no cut-off file in its place; only a regular file is replaced. `what`
// names the file in the error: "cannot write the picture: File too large".
Status SaveBytes(const std::string& path, const QByteArray& bytes, const std::string& what);

} // namespace quervale
