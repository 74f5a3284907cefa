#pragma once
// Marks an object as an obstacle for computer balls. It carries no behaviour: content tags
// objects with it so tools and designers can tell them apart.
#include "engine/core/Component.h"

class AIObstacle : public engine::Component {};
