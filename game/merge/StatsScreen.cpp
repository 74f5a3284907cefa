/*
 * Builds the stat bars and shows a ball's level, title and values on them. Init must run before
 * SetUpStats, which looks each bar up by its stat and then either moves the bars straight to their
 * values or hands over to PlayLevelUp. The level kept from the last call decides between the two.
 * Delayed steps hold refs, so they do nothing once their target is gone.
 */
#include "game/merge/StatsScreen.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/merge/MergeStatEntry.h"
#include "game/merge/MergeStats.h"

ENGINE_COMPONENT(StatsScreen)

void StatsScreen::Fields(engine::FieldVisitor& f) {
    f("m_MergeStatEntryTemplate", m_MergeStatEntryTemplate);
    f("m_MergeStatParent", m_MergeStatParent);
    f("m_LevelText", m_LevelText);
    f("m_TitleTM", m_TitleTM);
    f("m_LevelPopScale", m_LevelPopScale, 0.f, 1e6f);
    f("m_LevelPopSeconds", m_LevelPopSeconds, 0.f, 1e6f);
    f("m_LevelPopDelay", m_LevelPopDelay, 0.f, 1e6f);
}

void StatsScreen::Init(const std::vector<MergeStatEnum>& statNames) {
    // Bars from an earlier Init are destroyed first, so calling it again replaces the set instead
    // of adding to it.
    for (const auto& e : m_MergeStatEntries)
        if (MergeStatEntry* entry = e.Get()) engine::Runtime::Get().DestroyImmediate(entry->gameObject());
    m_MergeStatEntries.clear();
    const engine::Template* tpl = m_MergeStatEntryTemplate.Get();
    if (!tpl) {
        engine::Log::Error("StatsScreen '", name(), "': no m_MergeStatEntryTemplate, so no stat bars");
        return;
    }
    engine::GameObject* parentObject = m_MergeStatParent.Get();
    // Without a parent set, the bars go under the screen itself.
    engine::Transform* parent = parentObject ? parentObject->transform() : transform();
    for (MergeStatEnum stat : statNames) {
        engine::GameObject* go = engine::Instantiate(*tpl, parent);
        MergeStatEntry* entry = go->GetComponent<MergeStatEntry>();
        if (!entry) {
            engine::Log::Error("StatsScreen '", name(), "': the bar template ", tpl->file(),
                               " has no MergeStatEntry");
            // The object just made is useless without its entry, so it is removed; the other stats
            // share this template and would fail too, hence the return.
            engine::Runtime::Get().DestroyImmediate(go);
            return;
        }
        const std::string* statName = engine::EnumName(stat);
        go->name = statName ? *statName : go->name;
        entry->Init(stat, 0, 0.f);
        m_MergeStatEntries.emplace_back(entry);
    }
}

// Returns the first match, and skips refs whose bar no longer exists.
MergeStatEntry* StatsScreen::EntryFor(MergeStatEnum statType) const {
    for (const auto& e : m_MergeStatEntries)
        if (MergeStatEntry* entry = e.Get(); entry && entry->CompareStat(statType)) return entry;
    return nullptr;
}

void StatsScreen::SetUpStats(const MergeStats& stats, int level, bool onMerge) {
    // Level 1 and a repeat of the last level do not count as a level-up. After a start-up call
    // with level 3, a merge giving 4 plays it; another merge that leaves the level at 4 just moves
    // the bars.
    const bool levelUp = onMerge && level != 1 && level != m_Level;
    if (levelUp) {
        PlayLevelUp(stats, level);
    } else {
        ShowLevelAndTitle(level, stats.Title);
        for (const MergeStats::MergeStat& stat : stats.m_MergeStats) {
            MergeStatEntry* entry = EntryFor(stat.StatName);
            if (!entry) {
                const std::string* n = engine::EnumName(stat.StatName);
                engine::Log::Error("StatsScreen: the ball '", stats.Title, "' lists the stat ", n ? *n : "?",
                                   ", which has no bar");
                // One stat without a bar is logged and skipped, and the remaining stats are still
                // shown.
                continue;
            }
            entry->SetPercentage(stat.percentageValue);
        }
    }
    // Stored only after the comparison above. During a level-up shownLevel() already returns the
    // new level while the label still waits for its pop.
    m_Level = level;
    LogShown(level, stats.Title, levelUp);
}

void StatsScreen::PlayLevelUp(const MergeStats& stats, int level) {
    for (const MergeStats::MergeStat& stat : stats.m_MergeStats) {
        MergeStatEntry* entry = EntryFor(stat.StatName);
        if (!entry) {
            const std::string* n = engine::EnumName(stat.StatName);
            engine::Log::Error("StatsScreen: the ball '", stats.Title, "' lists the stat ", n ? *n : "?",
                               ", which has no bar");
            continue;
        }
        engine::Ref<MergeStatEntry> ref(entry);
        const float value = stat.percentageValue;
        entry->SetPercentageChained(1.f, [ref, value] {
            if (MergeStatEntry* e = ref.Get()) e->SetPercentageForced(value);
        });
    }
    engine::Text* label = m_LevelText.Get();
    if (!label) {
        // With no label there is no pop to wait for, so the title changes at once.
        ShowLevelAndTitle(level, stats.Title);
        return;
    }
    // The label pops, and the new level and title appear at its largest.
    engine::Transform* t = label->transform();
    // A pop still running from an earlier level-up would fight the new one over the label's scale.
    engine::Tweens::KillTarget(t);
    engine::Ref<StatsScreen> self(this);
    // Copied because the lambda runs after this call has returned, when the caller's stats may no
    // longer exist.
    const std::string title = stats.Title;
    engine::Tweens::Scale(t, m_LevelPopScale, m_LevelPopSeconds)
        .SetDelay(m_LevelPopDelay)
        .OnComplete([self, level, title] {
            StatsScreen* s = self.Get();
            if (!s) return;
            s->ShowLevelAndTitle(level, title);
            // The way back starts only now, from the peak, and returns the label to scale 1.
            if (engine::Text* l = s->m_LevelText.Get())
                engine::Tweens::Scale(l->transform(), 1.f, s->m_LevelPopSeconds);
        });
}

void StatsScreen::ShowLevelAndTitle(int level, const std::string& title) {
    if (engine::Text* label = m_LevelText.Get()) label->SetText(LEVEL_TEXT_PREFIX + std::to_string(level));
    if (engine::Text* titleLabel = m_TitleTM.Get()) titleLabel->SetText(title);
}

void StatsScreen::LogShown(int level, const std::string& title, bool levelUp) const {
    engine::Runtime::Get()
        .events()
        .Write("screen")
        .Str("name", "StatsScreen")
        .Int("level", level)
        .Str("title", title)
        .Bool("levelUp", levelUp);
}

// The label's pop is the one tween this screen starts itself; each bar's entry stops its own fill.
void StatsScreen::OnDestroy() {
    if (engine::Text* label = m_LevelText.Get()) engine::Tweens::KillTarget(label->transform());
}
