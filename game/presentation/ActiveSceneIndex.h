#pragma once
// The build index of the scene being played, or -1 when none is loaded.
namespace Vexlo::Tech {

int ActiveSceneIndex();

}  // namespace Vexlo::Tech
