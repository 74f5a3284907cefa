/*
 * Delayed actions run as coroutines: an empty action starts none, and any other waits and is then
 * called once.
 */
#include "game/framework/Helper.h"

#include "engine/core/Routine.h"
#include "game/framework/VexloSDK.h"

namespace Vexlo::Tech {

namespace {
// The parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
engine::Routine RunAfter(float time, Helper::Action action) {
    co_await engine::WaitForSeconds{time};
    action();
}
engine::Routine RunNextFrame(Helper::Action action) {
    co_await engine::NextFrame{};
    action();
}
}  // namespace

void Helper::ExecuteAfter(float time, Action action) {
    if (!action) return;
    VexloSDK::Instance()->StartCoroutine(RunAfter(time, std::move(action)));
}

void Helper::ExecuteNextFrame(Action action) {
    if (!action) return;
    VexloSDK::Instance()->StartCoroutine(RunNextFrame(std::move(action)));
}

}  // namespace Vexlo::Tech
