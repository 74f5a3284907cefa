#pragma once
// One bus event: a multicast notification with one argument of any type (the level root's
// Transform*, an int, a record...). Listeners read it with std::any_cast and may ignore it.
#include <any>

#include "game/framework/Delegate.h"

namespace Vexlo::Tech {

class VexloEvent : public Delegate<const std::any&> {};

}  // namespace Vexlo::Tech
