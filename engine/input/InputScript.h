#pragma once
// A recorded touch session: lines `TIME down X Y`, `TIME move X Y`, `TIME up`, `TIME tap X Y`
// (game seconds, 720x1280 reference pixels, `#` starts a comment). Read whole before a run so a
// bad line stops it at once, with its line number, instead of halfway through a level.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class InputScript {
public:
    enum class Kind { Down, Move, Up, Tap };
    struct Entry {
        double time = 0.0;
        Kind kind = Kind::Down;
        Vec2 position{0.f};  // unused for Up
        int line = 0;
    };

    // Parses script text; `file` names it in errors. Throws ContentError(file, "line N", ...).
    static InputScript Parse(const std::string& text, const std::string& file = "<input script>");
    // A script longer than this is refused: about half a million touch lines.
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;

    // Reads and parses a regular file of at most MAX_FILE_BYTES; a missing file, a FIFO, a device
    // or a folder is a ContentError too.
    static InputScript Load(const std::string& path);

    const std::vector<Entry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries;  // in time order, as written
};

}  // namespace engine
