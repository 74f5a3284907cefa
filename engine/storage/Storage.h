#pragma once
// The runtime's stores in one place: preferences and save file in the data folder, and the
// session store. Added by the runner; game code finds it with GetSubsystem<engine::Storage>().
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SessionStore.h"

namespace engine {

class Storage final : public Subsystem {
public:
    // Loads both files from `dataDir` at once; an empty folder keeps everything in memory.
    explicit Storage(const std::string& dataDir);

    PrefsStore& prefs() { return m_prefs; }
    SaveFile& save() { return m_save; }
    SessionStore& session() { return m_session; }

    // Before the renderer shows the frame (Order 1000): the values the frame stored with
    // WriteAtFrameEnd reach the disk first, so a kill never loses a balance already on screen.
    void Render() override { m_save.FlushFrameWrites(); }

private:
    PrefsStore m_prefs;
    SaveFile m_save;
    SessionStore m_session;
};

}  // namespace engine
