/*
 * Walks the system's interface addresses and stops at the first that could lead beyond this
 * machine.
 */
#include "game/sdk/OsReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Vexlo::Tech {

namespace {

bool RoutableAddress(const sockaddr* address) {
    // getifaddrs can list an interface that has no address.
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        const uint32_t host = ntohl(in->sin_addr.s_addr);
        const bool linkLocal = (host >> 16) == 0xA9FE;  // 169.254.0.0/16
        return host != 0 && !linkLocal;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) &&
               !IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr);
    }
    return false;
}

}  // namespace

bool OsReachability::IsReachable() const {
    ifaddrs* list = nullptr;
    // A failed query counts as offline, and there is no list to free.
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // The flags are tested first, since an interface that is down can still carry an address.
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        reachable = RoutableAddress(i->ifa_addr);
    }
    ::freeifaddrs(list);
    return reachable;
}

}  // namespace Vexlo::Tech
