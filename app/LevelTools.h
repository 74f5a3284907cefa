#pragma once
// The designer's commands of the runner: --validate (tools/levels/LevelValidator.h),
// --preview (tools/levels/LevelPreview.h) and --generate (tools/levels/LevelGenerator.h). Each runs instead of the game and returns the exit code.
#include "app/CommandLine.h"

namespace tetherdash {

int RunLevelTools(const Options& options);

}  // namespace tetherdash
