/*
 * Picks the touch-input change for a newly entered ball state by comparing its runtime type with
 * known state classes.
 */
#include "game/ball/BallInputRule.h"

#include <typeinfo>

#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallMovingOnFinishLineSpline.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/ball/states/BallSliding.h"

namespace {
template <class S>
bool IsBallState(std::type_index state) {
    // Exact type match: a class derived from S does not count as S.
    return state == std::type_index(typeid(S));
}
}  // namespace

BallInputRule::Change BallInputRule::OnEnter(std::type_index state) {
    if (IsBallState<BallShoot>(state) || IsBallState<BallKill>(state) ||
        IsBallState<BallMovingOnFinishLineSpline>(state))
        return Change::Disable;
    if (IsBallState<BallReadyToAim>(state) || IsBallState<BallSliding>(state)) return Change::Enable;
    if (IsBallState<BallAiming>(state)) return Change::EnableIfOff;
    // A state not named above leaves the input as it was.
    return Change::Keep;
}
