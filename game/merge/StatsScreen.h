#pragma once
// The stats screen beside the merge board: the current ball's title, its level ("LVL n", the
// number its cell on the board shows) and one bar per stat. A merge that raises the level fills
// every bar up first and pops the level label; otherwise the bars simply move to the ball's values.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "game/merge/MergeStatEnum.h"

namespace engine {
class Text;
}

class MergeStatEntry;
class MergeStats;

class StatsScreen : public engine::Component {
public:
    static constexpr const char* LEVEL_TEXT_PREFIX = "LVL ";
    float m_LevelPopScale = 1.4f;    // scale the ball level's words pop to
    float m_LevelPopSeconds = 0.3f;  // seconds of the pop out and of the way back
    float m_LevelPopDelay = 1.f;     // seconds after the screen opens before the pop

    // The level the card shows for a ball level: the board's number of the highest ball made
    // (its template index + 1, which is the ball level), and 1 before the first purchase, when
    // the card shows the first ball.
    static int ShownLevel(int ballLevel) { return ballLevel < 1 ? 1 : ballLevel; }

    // One bar per stat name, in the order given, each named after its stat and empty.
    void Init(const std::vector<MergeStatEnum>& statNames);
    // Shows a ball's stats at its level (ShownLevel); onMerge after a merge, false at start-up.
    void SetUpStats(const MergeStats& stats, int level, bool onMerge);

    // The bar of a stat, or null when none was built for it.
    MergeStatEntry* EntryFor(MergeStatEnum statType) const;
    const std::vector<engine::Ref<MergeStatEntry>>& entries() const { return m_MergeStatEntries; }
    int shownLevel() const { return m_Level; }

    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void ShowLevelAndTitle(int level, const std::string& title);
    void PlayLevelUp(const MergeStats& stats, int level);
    void LogShown(int level, const std::string& title, bool levelUp) const;

    engine::AssetRef<engine::Template> m_MergeStatEntryTemplate;
    engine::Ref<engine::GameObject> m_MergeStatParent;
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::Text> m_TitleTM;
    std::vector<engine::Ref<MergeStatEntry>> m_MergeStatEntries;
    int m_Level = -1;
};
