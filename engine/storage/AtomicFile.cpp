/*
 * Replaces files so that a reader finds either the old content or the new. WriteTemp puts the text
 * on disk under a temporary name, and Publish optionally links the old file as a backup, renames
 * the temporary one over the target and syncs the folder. That order matters: data first, then the
 * name. MoveAside uses the same link and rename calls to set a file aside under a free name.
 * Failures are reported through return values, with errno read for the log text.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped. A
        // signal that interrupts it before any byte is written is no failure.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder entry itself reaches the disk.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// Makes `backupPath` a second name for the file now at `path`, replacing any older backup in
// one rename. A hard link costs nothing; where links are refused the bytes are copied instead.
bool MakeBackup(const std::string& path, const std::string& backupPath) {
    // link refuses an existing name, so a leftover from an earlier run is removed first. Linking
    // to a temporary name and renaming it keeps the older backup in place until the new one is
    // ready.
    const std::string linkTemp = AtomicFile::TempPathFor(backupPath);
    ::unlink(linkTemp.c_str());
    if (::link(path.c_str(), linkTemp.c_str()) == 0) {
        if (::rename(linkTemp.c_str(), backupPath.c_str()) == 0) return true;
        ::unlink(linkTemp.c_str());
        return false;
    }
    std::string text;
    if (AtomicFile::Read(path, text) != AtomicFile::ReadStatus::Ok) return false;
    // This Write passes no backup path on to Publish, so it cannot come back here.
    return AtomicFile::Write(backupPath, text);
}
}  // namespace

std::string AtomicFile::TempPathFor(const std::string& path) {
    return path + ".tmp";
}

bool AtomicFile::EnsureFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("storage: cannot create folder ", folder, ": ", ec.message());
        return false;
    }
    return true;
}

bool AtomicFile::Exists(const std::string& path) {
    struct stat st;
    // lstat looks at the name itself, so a symbolic link counts as existing even when its target
    // is gone.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string AtomicFile::WriteTemp(const std::string& path, const std::string& text) {
    if (!EnsureFolder(FolderOf(path))) return {};
    const std::string temp = TempPathFor(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("storage: cannot create ", temp, ": ", ErrnoText());
        return {};
    }
    // The fsync must succeed before any rename; otherwise a crash could leave the new name
    // pointing at data that never reached the disk.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved before close and unlink, which may overwrite errno.
    const std::string failure = ok ? std::string() : ErrnoText();
    // Some file systems report a failed write only at close, so its result counts too. In that
    // case the saved text is empty and the log takes errno from close.
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) {
        Log::Error("storage: cannot write ", temp, ": ", failure.empty() ? ErrnoText() : failure);
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

bool AtomicFile::Publish(const std::string& tempPath, const std::string& path,
                         const std::string& backupPath) {
    // The backup has to be made before the rename, while the path still names the old file.
    // Failing to keep it costs only a warning, so the new data still gets saved.
    if (!backupPath.empty() && Exists(path) && !MakeBackup(path, backupPath))
        Log::Warn("storage: could not keep ", path, " as ", backupPath, "; writing the new file anyway");
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        Log::Error("storage: cannot rename ", tempPath, " to ", path, ": ", ErrnoText());
        ::unlink(tempPath.c_str());
        return false;
    }
    // The new file is already in place by now, so a failed folder sync is logged and the result
    // stays true.
    if (!SyncFolder(FolderOf(path)))
        Log::Warn("storage: cannot sync the folder of ", path, ": ", ErrnoText());
    return true;
}

bool AtomicFile::Write(const std::string& path, const std::string& text) {
    const std::string temp = WriteTemp(path, text);
    return !temp.empty() && Publish(temp, path);
}

AtomicFile::ReadStatus AtomicFile::Read(const std::string& path, std::string& text, size_t maxBytes) {
    switch (RegularFile::Read(path, maxBytes, text)) {
        case RegularFile::Status::Ok: return ReadStatus::Ok;
        case RegularFile::Status::Missing: return ReadStatus::Missing;
        // Every status other than Ok and Missing becomes Failed, so callers can tell an absent
        // file from one that could not be read.
        default: return ReadStatus::Failed;
    }
}

std::string AtomicFile::MoveAside(const std::string& path, const std::string& suffix) {
    const std::string base = path + suffix;
    for (int i = 0; i < 100000; ++i) {
        // With suffix ".bad", the names tried are "x.bad", "x.bad.1", "x.bad.2" and so on; if the
        // first two are taken, the file becomes "x.bad.2".
        const std::string candidate = i == 0 ? base : base + "." + std::to_string(i);
        // link() refuses an existing name, so two loads can never pick the same one.
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncFolder(FolderOf(path));
            return candidate;
        }
        if (errno == EEXIST) continue;
        // Reached when link failed for a reason other than a taken name, such as a file system
        // without hard links. The rename below would replace an existing file, so the name is
        // checked first.
        if (Exists(candidate)) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) {
            SyncFolder(FolderOf(path));
            return candidate;
        }
        Log::Error("storage: cannot move ", path, " aside: ", ErrnoText());
        return {};
    }
    // Every candidate name was taken; the file stays where it was.
    return {};
}

}  // namespace engine
