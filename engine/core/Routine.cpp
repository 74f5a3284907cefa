/*
 * Connects the coroutine type to the runtime that drives it. The wait structs record in the
 * promise what to wait for, with times stored as the clock value to wake at; the runtime reads
 * that in its passes and resumes the frame. Awaiting a routine hands the child to the runtime,
 * then waits on a flag shared with it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineFrames.h"
#include "engine/core/Runtime.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return routine_frames::Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    routine_frames::Give(frame, size);
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so the handlers below can tell its type; the routine
        // then ends as if it had returned.
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

void Routine::await_suspend(Handle awaiting) {
    auto done = std::make_shared<bool>(false);
    // The child runs at once to its first wait. Release() leaves this object empty, so its
    // destructor cannot destroy a frame the runtime now owns.
    Runtime::Get().StartChildRoutine(Release(), done);
    awaiting.promise().wait.kind = RoutineWait::Kind::Until;
    awaiting.promise().wait.condition = [done] { return *done; };
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::GameTime;
    h.promise().wait.until = Runtime::Get().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::RealTime;
    h.promise().wait.until = Runtime::Get().time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::Frame;
    h.promise().wait.frame = Runtime::Get().time().frameCount;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::FixedStep;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::Until;
    h.promise().wait.condition = condition;
}

}  // namespace engine
