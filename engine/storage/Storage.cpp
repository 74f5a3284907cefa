/*
 * Fills the prefs and save stores during construction, before callers reach them.
 */
#include "engine/storage/Storage.h"

namespace engine {

Storage::Storage(const std::string& dataDir) : m_prefs(dataDir), m_save(dataDir) {
    m_prefs.Load();
    m_save.Init();
}

}  // namespace engine
