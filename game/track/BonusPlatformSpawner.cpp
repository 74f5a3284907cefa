/*
 * Builds a row of multiplier platforms from one template, either on Awake or when GeneratePath is
 * called directly. Only the Awake path hands the platforms to the randomiser; a direct caller gets
 * the list and must register them itself if they are to be shuffled.
 */
#include "game/track/BonusPlatformSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/track/BonusPlatform.h"
#include "game/track/BonusRandomiser.h"

ENGINE_COMPONENT(BonusPlatformSpawner)

void BonusPlatformSpawner::Fields(engine::FieldVisitor& f) {
    f("m_BonusPlatform", m_BonusPlatform);
    f("m_Count", m_Count);
    f("m_Parent", m_Parent);
    f("m_Materials", m_Materials);
    f("m_XPosMinMax", m_XPosMinMax);
    f("m_YPosMinMax", m_YPosMinMax);
    f("m_ZPosDeltaMinMax", m_ZPosDeltaMinMax);
    f("m_SpawnAsStairs", m_SpawnAsStairs);
    f("m_GenerateOnBuild", m_GenerateOnBuild);
    f("m_Randomiser", m_Randomiser);
}

// The row is filled in Awake because the randomiser reads its list in its own Start.
void BonusPlatformSpawner::Awake() {
    if (!m_GenerateOnBuild) return;
    for (BonusPlatform* platform : GeneratePath())
        if (BonusRandomiser* row = m_Randomiser.Get()) row->m_Platforms.emplace_back(platform);
}

std::vector<BonusPlatform*> BonusPlatformSpawner::GeneratePath() {
    std::vector<BonusPlatform*> made;
    if (!m_BonusPlatform) return made;
    engine::Random& random = engine::Runtime::Get().random();
    engine::Transform* parent = m_Parent ? m_Parent.Get() : transform();
    for (int i = 0; i < m_Count; ++i) {
        engine::GameObject* go =
            engine::Instantiate(*m_BonusPlatform, transform()->position(), engine::QuatIdentity(), parent);
        const float x = random.Range(m_XPosMinMax.x, m_XPosMinMax.y);
        const float y = random.Range(m_YPosMinMax.x, m_YPosMinMax.y);
        const float z = random.Range(m_ZPosDeltaMinMax.x, m_ZPosDeltaMinMax.y) * static_cast<float>(i);
        // Each z step is a fresh draw times i, not a running sum: a draw of 2 puts platform 3 at z
        // 6. With a wide range a later platform can land nearer than an earlier one. Platform 0
        // has z 0, and height 0 too on a staircase.
        go->transform()->SetLocalPosition({x, m_SpawnAsStairs ? y * static_cast<float>(i) : y, z});
        auto* platform = go->GetComponent<BonusPlatform>();
        if (!platform) continue;
        platform->AssignRandomValue(i + 1);
        // The empty test also guards the modulo against a zero divisor. With three materials,
        // platform 4 takes index 1.
        if (!m_Materials.empty())
            platform->ChangeColor(m_Materials[static_cast<size_t>(i) % m_Materials.size()]);
        made.push_back(platform);
    }
    return made;
}
