// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the save-file reader; what it accepts must write back and re-read.
#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quervale::Result<quervale::Model> read = quervale::ParseSaveFile(bytes);
    if (read) {
        std::string text = quervale::SaveFileText(read.value());
        quervale::Result<quervale::Model> again = quervale::ParseSaveFile(text);
        if (!again || quervale::SaveFileText(again.value()) != text)
            std::abort();
    }
    return 0;
}
