// SPDX-License-Identifier: GPL-3.0-or-later
// Local file paths out of the URLs of a drop.
#include "platform/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace quervale {

std::vector<std::string> DroppedPaths(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

} // namespace quervale
