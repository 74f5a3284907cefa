/*
 * Builds a line of pickups in two separate stages. PlaceObjects computes local positions from the
 * curve and stores them; Init later creates one object from the currency's template at each stored
 * position. Init does not call PlaceObjects, so the positions must already be filled by then.
 */
#include "game/track/GrabConfig.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/levels/GameConfig.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(GrabConfig)

void GrabConfig::Fields(engine::FieldVisitor& f) {
    f("GrabConfigIndex", GrabConfigIndex);
    f("GrabObjectPositions", GrabObjectPositions);
    f("ResourceKey", ResourceKey);
    f("Curve", Curve);
    f("DistanceMultiplier", DistanceMultiplier);
    f("NumberOfObjects", NumberOfObjects);
}

void GrabConfig::Init(GameConfig& gameConfig) {
    m_PlayerBall = TrackServices::PlayerBall();
    const std::shared_ptr<engine::Template> t = gameConfig.GetTemplateFor(ResourceKey);
    if (!t) {
        // A currency value without an enum name is reported by its number.
        const std::string* currency = engine::EnumName(ResourceKey);
        engine::Log::Error("GrabConfig on ", name(), ": GameConfig ResourceDB has no template for ",
                           currency ? *currency : std::to_string(static_cast<int>(ResourceKey)));
        return;
    }
    for (const engine::Vec3& position : GrabObjectPositions) {
        engine::GameObject* resource = engine::Instantiate(*t, transform());
        resource->transform()->SetLocalPosition(position);
    }
}

void GrabConfig::PlaceObjects() {
    // Running the layout again replaces the earlier positions instead of adding to them.
    GrabObjectPositions.clear();
    if (NumberOfObjects <= 0) {
        // No divisions: only the start of the line (a step of zero or less would never end).
        GrabObjectPositions.emplace_back(0.f, Curve.Evaluate(0.f) * DistanceMultiplier, 0.f);
        return;
    }
    const float step = 1.f / static_cast<float>(NumberOfObjects);
    // Both ends of the curve are included: 4 objects give a step of 0.25 and five positions, and a
    // multiplier of 8 puts them at z = 0, 2, 4, 6 and 8.
    for (float t = 0.f; t <= 1.f; t += step)
        GrabObjectPositions.emplace_back(0.f, Curve.Evaluate(t) * DistanceMultiplier, t * DistanceMultiplier);
}
