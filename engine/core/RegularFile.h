#pragma once
// Reading files that someone else may have put in place (saves, content, input scripts): only a
// regular file is opened, so a FIFO, a device or a folder is refused at once instead of blocking
// or reading without end, and no more than a stated number of bytes is ever read.
#include <cstddef>
#include <string>

namespace engine {

class RegularFile {
public:
    enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };

    // Reads all of `path` into `text` when it is a regular file of at most `maxBytes`.
    static Status Read(const std::string& path, size_t maxBytes, std::string& text);
    // What went wrong, to follow the file's name in a message: "is not a regular file", "is
    // larger than the limit of 4 MiB", ...
    static std::string Describe(Status status, size_t maxBytes);
    // A byte count for messages: "512 KiB", "4 MiB".
    static std::string SizeText(size_t bytes);
};

}  // namespace engine
