#pragma once
// A framework manager: a child of the persistent VexloSDK, which calls Init() on each one, in
// its list order, once per run of the application.

namespace Vexlo::Tech {

class IVexloManager {
public:
    virtual ~IVexloManager() = default;
    // Runs after every framework manager is registered; fetch collaborators here.
    virtual void Init() = 0;
};

}  // namespace Vexlo::Tech
