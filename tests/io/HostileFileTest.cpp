// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are no save file, or no file at all, each refused with its reason, at once and
// without reading more than the size limit.
#include "../support/TempFolder.h"
#include "io/SaveFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;

using HostileFileTest = TempFolder;

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Every byte of a literal, the zero bytes within it included.
template <std::size_t N> std::string Binary(const char (&bytes)[N]) {
    return std::string(bytes, N - 1);
}

// "1000\r\n0\r\n" and so on, as a Windows program saves UTF-16: a byte-order mark, then every
// character in two bytes, low byte first.
std::string Utf16(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST_F(HostileFileTest, EachIsRefusedWithItsReason) {
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string header = "1000\r\n1440\r\n";
    struct Case {
        const char* what;
        // Makes the file at the path; gives the path to read, which may be another.
        std::function<std::string(const fs::path&)> make;
        std::string error;
    };
    auto bytes = [](std::string contents) {
        return [contents](const fs::path& path) {
            Write(path, contents);
            return path.string();
        };
    };
    const Case cases[] = {
        {"PNG", bytes(Binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01")),
         "line 2: \"" + replacement + "\" is not a number"},
        {"UTF-16 text", bytes(Utf16("1000\r\n0\r\n0\r\n")),
         "line 2: \"" + Repeat(replacement, 1) + "0" + Repeat(replacement, 3) +
             "\" is not a number"},
        {"README", bytes("# Quervale\n\nStatics of plane pin-jointed trusses.\n"),
         "line 3: \"Statics of plane pin-jointed trusses.\" is not a number"},
        {"password file",
         bytes("root:x:0:0:root:/root:/bin/bash\n"
               "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"),
         "line 2: \"daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/" + ellipsis + "\" is not a number"},
        {"program",
         bytes(Binary("\x7F"
                      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\n\x01\0")),
         "line 2: \"" + replacement + replacement + "\" is not a number"},
        {"line of 1 MB", bytes(header + std::string(1 << 20, 'x') + "\r\n"),
         "line 3: \"" + std::string(40, 'x') + ellipsis + "\" is not a number"},
        {"NaN", bytes(header + "NaN\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"),
         "line 3: \"NaN\" is not a number"},
        {"Infinity", bytes(header + "7200\r\n1\r\n0\r\n0\r\n0\r\n0\r\n-Infinity\r\n0\r\n"),
         "line 9: \"-Infinity\" is not a number"},
        {"count with words", bytes(header + "7200\r\n3 nodes\r\n"),
         "line 4: \"3 nodes\" is not a number"},
        {"FIFO",
         [](const fs::path& path) {
             EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
             return path.string();
         },
         "it is not a regular file"},
        {"link to a FIFO",
         [](const fs::path& path) {
             fs::path fifo = path.string() + ".fifo";
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
             fs::create_symlink(fifo, path);
             return path.string();
         },
         "it is not a regular file"},
        {"folder",
         [](const fs::path& path) {
             fs::create_directory(path);
             return path.string();
         },
         "it is a folder, not a file"},
        {"endless device", [](const fs::path&) { return std::string("/dev/zero"); },
         "it is not a regular file"},
        // Sparse: the size without the disk space or the time to write it.
        {"one byte over the limit",
         [](const fs::path& path) {
             Write(path, "1000\r\n");
             fs::resize_file(path, kSaveFileSizeLimit + 1);
             return path.string();
         },
         "it is larger than any save file"},
        {"at the limit",
         [](const fs::path& path) {
             Write(path, "1000\r\n");
             fs::resize_file(path, kSaveFileSizeLimit);
             return path.string();
         },
         "line 2: \"" + Repeat(replacement, 40) + ellipsis + "\" is not a number"},
    };
    int number = 0;
    for (const Case& c : cases) {
        std::string path = c.make(folder / ("hostile-" + std::to_string(++number) + ".qvf"));
        Result<Model> read = ReadSaveFile(path);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), c.error) << c.what;
    }
}

} // namespace
} // namespace quervale
