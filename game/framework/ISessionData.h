#pragma once
// A record kept by SessionManager for the current run only (never saved).

namespace Vexlo::Tech {

class ISessionData {
public:
    virtual ~ISessionData() = default;
};

}  // namespace Vexlo::Tech
