/*
 * Deals the row's own multipliers back to its platforms in random order, using a fresh list on
 * each Start.
 */
#include "game/track/BonusRandomiser.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/track/BonusPlatform.h"

ENGINE_COMPONENT(BonusRandomiser)

void BonusRandomiser::Fields(engine::FieldVisitor& f) {
    f("m_Platforms", m_Platforms);
}

void BonusRandomiser::RandomisePlatforms(std::vector<int>& ts) {
    engine::Random& random = engine::Runtime::Get().random();
    const int n = static_cast<int>(ts.size());
    // The integer range excludes its upper bound. For three values, slot 0 swaps with one of 0 to
    // 2, then slot 1 with 1 or 2; lists of zero or one value skip the loop.
    for (int i = 1; i < n; ++i) std::swap(ts[i - 1], ts[random.Range(i - 1, n)]);
}

void BonusRandomiser::Start() {
    m_Values.clear();
    for (const engine::Ref<BonusPlatform>& p : m_Platforms)
        if (p) m_Values.push_back(p->Multiplier);
    RandomisePlatforms(m_Values);
    size_t next = 0;
    // Skips the same empty references as the collecting loop, which keeps next within m_Values.
    for (const engine::Ref<BonusPlatform>& p : m_Platforms)
        if (p) p->AssignRandomValue(m_Values[next++]);
}
