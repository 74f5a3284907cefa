#pragma once
// A marker left on diamond pickups. It is not a grab resource: balls neither grab nor count it.
#include "engine/core/Component.h"

class DiamondGrabResource : public engine::Component {};
