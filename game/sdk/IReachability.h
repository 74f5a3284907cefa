#pragma once
// Whether the device reports some way to the internet. Answered locally; never a connection.
namespace Vexlo::Tech {

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual bool IsReachable() const = 0;
};

}  // namespace Vexlo::Tech
