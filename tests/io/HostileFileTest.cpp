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

TEST_F(HostileFileTest, EachIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        // Makes the file at the path; gives the path to read, which may be another.
        std::function<std::string(const fs::path&)> make;
        std::string error;
    };
    const Case cases[] = {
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
         "line 3: the file ends here, but a save file has at least 8 lines"},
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
