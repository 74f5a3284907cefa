#pragma once
// How the settings switches show their state: child 0 of the switch's object is the "on" look,
// child 1 the "off" look.
namespace engine {
class Transform;
}

namespace Vexlo::Tech {

void ShowSwitchState(engine::Transform& switchTransform, bool on);

}  // namespace Vexlo::Tech
