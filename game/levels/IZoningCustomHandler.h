#pragma once
// A game's own addition to a marker row: told the current level and the marker it will light.
#include "engine/core/Component.h"

namespace Vexlo::Tech {

class IZoningElement;

class IZoningCustomHandler : public engine::Component {
public:
    virtual void Init(int currentLevelNumber, IZoningElement* nextZoningElement) = 0;
};

}  // namespace Vexlo::Tech
