#pragma once
// Storage for routine (coroutine) frames: freed frames are kept by size class and handed out
// again, so a routine started on every shot or coin costs no allocation once the game has warmed
// up. Per thread; a thread's kept frames go back to the heap when it ends.
#include <cstddef>

namespace engine::routine_frames {

void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;

}  // namespace engine::routine_frames
