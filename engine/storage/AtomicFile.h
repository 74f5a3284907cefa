#pragma once
// Durable file writes for the save file and preferences: a temporary file beside the target is
// written and fsynced, then renamed over the target and the folder is fsynced. Never in place.
#include <string>

namespace engine {

class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Failed };

    // Replaces `path` with `text` atomically. False (with a log line) when any step fails; the
    // previous file is then untouched.
    static bool Write(const std::string& path, const std::string& text);

    // The two halves of Write, apart so a crash between them can be reproduced: WriteTemp leaves
    // a durable temporary file beside `path` and returns its name (empty on failure); Publish
    // renames it over `path` and syncs the folder. With `backupPath`, the file `path` held until
    // now becomes the backup in the same step, so there is never a moment without either.
    static std::string WriteTemp(const std::string& path, const std::string& text);
    static bool Publish(const std::string& tempPath, const std::string& path,
                        const std::string& backupPath = "");

    // The temporary file Write uses for `path`; a leftover one is a write that never finished.
    static std::string TempPathFor(const std::string& path);

    // Reads a regular file of at most `maxBytes` (a FIFO or a folder is Failed, never waited on).
    static ReadStatus Read(const std::string& path, std::string& text, size_t maxBytes = 64u << 20);
    static bool Exists(const std::string& path);

    // Moves `path` to `path + suffix`, or `path + suffix + ".1"`, ".2", … when taken: an earlier
    // file kept aside is never overwritten. Returns the name used, empty on failure.
    static std::string MoveAside(const std::string& path, const std::string& suffix);

    // Creates the folder and its parents when missing.
    static bool EnsureFolder(const std::string& folder);
};

}  // namespace engine
