#pragma once
// Where a store's contents came from when it loaded: what the recovery rules ended up using.
namespace engine {

enum class StoreSource {
    Empty,     // no file yet (first run), or a memory-only store
    File,      // the file itself
    Backup,    // the file was missing or broken; its .bak was used
    Defaults,  // the file and its .bak were both unusable: the store starts empty
};

}  // namespace engine
