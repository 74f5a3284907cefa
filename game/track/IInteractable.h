#pragma once
// A marker for track objects that can be interacted with; it carries nothing and does nothing.
#include "engine/core/Component.h"

class IInteractable : public engine::Component {};
