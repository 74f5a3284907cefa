#pragma once
// Timed routines: C++20 coroutines hosted by a component and resumed by the runtime.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);         // game time (scaled)
//       co_await engine::WaitForSecondsRealtime(0.3f); // real time, runs at time scale 0
//       co_await engine::NextFrame();                  // one frame
//       co_await engine::WaitForFixedUpdate();         // one physics step
//       co_await engine::WaitUntil([&] { return done; });
//       co_await Other();                              // a nested routine, to its end
//   }
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

using RoutineId = uint64_t;

struct RoutineWait {
    enum class Kind { None, Frame, FixedStep, GameTime, RealTime, Until };
    Kind kind = Kind::None;
    double until = 0.0;   // GameTime / RealTime: the clock value to wake at
    uint64_t frame = 0;   // Frame: the frame the wait began in
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a kept store (RoutineFrames.h), not straight from the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

    // Awaiting a routine runs it on the same host and resumes when it has ended.
    bool await_ready() const noexcept { return !m_handle; }
    void await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// Awaitables.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0.f; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0.f; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
