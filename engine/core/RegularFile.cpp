/*
 * Reads a whole file into a string under a size limit and words the outcome for messages. Read
 * opens the path first and then checks the open descriptor, so type and size belong to the very
 * file it goes on to read. Describe turns the resulting status into words, with SizeText writing
 * the limit.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

RegularFile::Status RegularFile::Read(const std::string& path, size_t maxBytes, std::string& text) {
    text.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Failed;
    struct stat st;
    Status status = Status::Ok;
    if (::fstat(fd, &st) != 0) {
        status = Status::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        status = Status::NotRegular;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        status = Status::TooLarge;
    } else {
        text.reserve(static_cast<size_t>(st.st_size));
        char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                // A signal can interrupt the read before a byte arrives; that is no failure, so it
                // tries again.
                if (errno == EINTR) continue;
                status = Status::Failed;
                break;
            }
            if (n == 0) break;
            // A file still growing while it is read stops at the limit all the same.
            if (text.size() + static_cast<size_t>(n) > maxBytes) {
                status = Status::TooLarge;
                break;
            }
            text.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // Drops what was read before an error or the limit, so a caller cannot take part of a file for
    // the whole.
    if (status != Status::Ok) text.clear();
    return status;
}

std::string RegularFile::Describe(Status status, size_t maxBytes) {
    switch (status) {
        case Status::Ok: return "was read";
        case Status::Missing: return "does not exist";
        case Status::NotRegular: return "is not a regular file";
        case Status::TooLarge: return "is larger than the limit of " + SizeText(maxBytes);
        case Status::Failed: break;
    }
    return "cannot be read";
}

std::string RegularFile::SizeText(size_t bytes) {
    // A unit is used where it divides evenly: 4194304 gives "4 MiB", while 1536 stays "1536
    // bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace engine
