#pragma once
// Reachability as the operating system reports it: some network interface other than loopback is
// up and running with an address that is not link-local. A read of the interface table: it never
// waits on the network and sends nothing.
#include "game/sdk/IReachability.h"

namespace Vexlo::Tech {

class OsReachability : public IReachability {
public:
    bool IsReachable() const override;
};

}  // namespace Vexlo::Tech
