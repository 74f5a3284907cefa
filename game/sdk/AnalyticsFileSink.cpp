/*
 * Appends each analytics event as one JSON line to a local file and keeps that file within a byte
 * cap. The constructor inspects what is already there, then opens a descriptor that stays open
 * until the destructor, a reopen or a failure closes it. Write formats the event, rotates first if
 * the line would not fit, and adds its bytes to m_size, which serves both the cap check and the
 * cut-back of a part-line. Failures to open, rotate or write end in Stop, which leaves m_fd at -1
 * so that later writes return at once.
 */
#include "game/sdk/AnalyticsFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Vexlo::Tech {

namespace {

// Every line a JSON object: anything else means the file is not ours to append to.
bool HoldsJsonLines(const std::string& text) {
    if (!text.empty() && text.back() != '\n') return false;  // a torn last line
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!nlohmann::json::accept(line)) return false;
        // accept() passes any JSON value, such as 12 or [1], so the first character must show that
        // the line is an object. An empty file never enters the loop and counts as valid.
        if (line.empty() || line.front() != '{') return false;
    }
    return true;
}

}  // namespace

AnalyticsFileSink::AnalyticsFileSink(std::string path, int64_t capBytes)
    : m_path(std::move(path)), m_capBytes(capBytes) {
    Open();
}

AnalyticsFileSink::~AnalyticsFileSink() {
    if (m_fd >= 0) ::close(m_fd);
}

std::string AnalyticsFileSink::Line(const AnalyticsEvent& event, double gameTime, int64_t utcSeconds) {
    using engine::EventLog;
    // The time is rounded to thousandths: 12.34567 becomes 12346 / 1000, so 12.346. The event's
    // own fields follow these three in the order they were added.
    std::string line = "{\"utc\":" + std::to_string(utcSeconds) +
                       ",\"t\":" + EventLog::FormatNumber(std::round(gameTime * 1000.0) / 1000.0) +
                       ",\"name\":\"" + EventLog::Escape(event.name) + "\"";
    for (const auto& [key, value] : event.fields) {
        line += ",\"" + EventLog::Escape(key) + "\":";
        if (const auto* n = std::get_if<int64_t>(&value))
            line += std::to_string(*n);
        else
            line += "\"" + EventLog::Escape(std::get<std::string>(value)) + "\"";
    }
    return line + "}";
}

void AnalyticsFileSink::Open() {
    struct stat st {};
    if (::stat(m_path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return Stop("it is not a regular file");
        std::string text;
        if (engine::AtomicFile::Read(m_path, text) != engine::AtomicFile::ReadStatus::Ok)
            return Stop("it cannot be read");
        if (!HoldsJsonLines(text)) {
            const std::string aside = engine::AtomicFile::MoveAside(m_path, ".bad");
            if (aside.empty()) return Stop("it is corrupt and cannot be moved aside");
            engine::Log::Warn("analytics: ", m_path, " is not JSON Lines; kept as ", aside,
                              ", a new file begins");
        }
    } else {
        const std::string folder = std::filesystem::path(m_path).parent_path().string();
        if (!folder.empty() && !engine::AtomicFile::EnsureFolder(folder)) return Stop("its folder cannot be made");
    }
    if (!Reopen()) return;
    // A file found already over the cap, for example after the cap was lowered, is rotated before
    // the first event.
    if (m_size > m_capBytes) Rotate();
}

bool AnalyticsFileSink::Reopen() {
    // After a rotation the old descriptor still refers to the renamed file, so without this close
    // and reopen new lines would go on into it.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        Stop(std::strerror(errno));
        return false;
    }
    struct stat st {};
    m_size = ::fstat(m_fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
    return true;
}

bool AnalyticsFileSink::Rotate() {
    // rename() replaces an existing target, so one rotated file is kept and the one before it is
    // lost.
    if (std::rename(m_path.c_str(), rotatedPath().c_str()) != 0) {
        Stop(std::string("it cannot be rotated: ") + std::strerror(errno));
        return false;
    }
    return Reopen();
}

void AnalyticsFileSink::Write(const AnalyticsEvent& event, double gameTime) {
    if (m_fd < 0) return;
    const std::string line = Line(event, gameTime, engine::Clock::UtcNowSeconds()) + "\n";
    const auto length = static_cast<int64_t>(line.size());
    // Tested before rotating: such a line would not fit even in an empty file, and a rotation for
    // it would discard the older file for nothing.
    if (length > m_capBytes) {
        engine::Log::Warn("analytics: event '", event.name, "' is longer than the file cap; dropped");
        return;
    }
    // With a cap of 1000 and 950 bytes used, a 50-byte line still fits; a 51-byte line rotates
    // first.
    if (m_size + length > m_capBytes && !Rotate()) return;
    ssize_t n;
    do {
        n = ::write(m_fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(line.size())) {
        m_size += length;
        return;
    }
    // The error text is taken before ftruncate, which may overwrite errno.
    const std::string why = n < 0 ? std::strerror(errno) : "the disk took only part of a line";
    // Cut a part-line back off, so the file stays whole lines.
    if (n > 0 && ::ftruncate(m_fd, static_cast<off_t>(m_size)) != 0) {
        // Nothing more to do: the next start moves the file aside.
    }
    Stop(why);
}

void AnalyticsFileSink::Stop(const std::string& why) {
    engine::Log::Warn("analytics: cannot write ", m_path, " (", why, "); analytics stay off for this run");
    if (m_fd >= 0) ::close(m_fd);
    // Keeps the destructor from closing the same descriptor number a second time.
    m_fd = -1;
}

}  // namespace Vexlo::Tech
