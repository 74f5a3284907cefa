#pragma once
// Lays out a row of bonus platforms: platform i gets multiplier i + 1, a random x and height
// (times i for a staircase) and a z step times i, with the materials taken in turn. The level
// build runs it for a piece that asks (m_GenerateOnBuild), and the platforms join the row's
// randomiser.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"

namespace engine {
class Material;
class Template;
}  // namespace engine
class BonusPlatform;
class BonusRandomiser;

class BonusPlatformSpawner : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    // Creates m_Count platforms under m_Parent; returns them in order.
    std::vector<BonusPlatform*> GeneratePath();

    engine::AssetRef<engine::Template> m_BonusPlatform;
    int m_Count = 5;
    engine::Ref<engine::Transform> m_Parent;
    std::vector<engine::AssetRef<engine::Material>> m_Materials;
    engine::Vec2 m_XPosMinMax{0.f, 0.f};
    engine::Vec2 m_YPosMinMax{1.f, 1.f};
    engine::Vec2 m_ZPosDeltaMinMax{2.f, 2.f};
    bool m_SpawnAsStairs = false;
    bool m_GenerateOnBuild = false;
    engine::Ref<BonusRandomiser> m_Randomiser;
};
