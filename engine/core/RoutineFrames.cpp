#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>

namespace engine::routine_frames {

namespace {

constexpr std::size_t STEP = 64;        // size classes are multiples of this
constexpr std::size_t CLASSES = 64;     // frames up to STEP * CLASSES bytes are kept
constexpr std::size_t MAX_KEPT = 256;   // per class

struct FreeFrame {
    FreeFrame* next;
};

struct Shelves {
    std::array<FreeFrame*, CLASSES> first{};
    std::array<std::size_t, CLASSES> count{};
    ~Shelves() {
        for (FreeFrame* f : first)
            while (f) {
                FreeFrame* next = f->next;
                ::operator delete(f);
                f = next;
            }
    }
};

thread_local Shelves t_shelves;

// 0-based class of a size, or CLASSES when it is too big to keep.
std::size_t ClassOf(std::size_t size) {
    const std::size_t c = (size + STEP - 1) / STEP;
    return c == 0 ? 0 : (c <= CLASSES ? c - 1 : CLASSES);
}

}  // namespace

void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == CLASSES) return ::operator new(size);
    Shelves& s = t_shelves;
    if (FreeFrame* f = s.first[c]) {
        s.first[c] = f->next;
        --s.count[c];
        return f;
    }
    return ::operator new((c + 1) * STEP);
}

void Give(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    Shelves& s = t_shelves;
    if (c == CLASSES || s.count[c] >= MAX_KEPT) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = s.first[c];
    s.first[c] = f;
    ++s.count[c];
}

}  // namespace engine::routine_frames
