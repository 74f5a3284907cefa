#pragma once
// Marks a stand-in computer ball (a placeholder object in a level piece). It carries no
// behaviour.
#include "engine/core/Component.h"

class TempAIBall : public engine::Component {};
