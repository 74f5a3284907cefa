/*
 * Turns the ball level into the canvas's progress bar, stage icons and stats screen. StageLength
 * cuts the levels into equal stages, InitScreen and ShowFill draw from the stored level, and
 * Reached raises that level and reports the upgrade. The drawing methods do nothing without a list
 * or canvas, while Reached still raises the level when only the canvas is null.
 */
#include "game/merge/MergeProgress.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Template.h"
#include "game/merge/IMergeCanvas.h"
#include "game/merge/MergeLog.h"
#include "game/merge/MergeObjectList.h"
#include "game/merge/MergeStats.h"
#include "game/merge/StatsScreen.h"

// A first checkpoint on element 4 gives stages of 5 levels. 0 means there is no checkpoint, and
// callers must rule it out before dividing by the result.
int MergeProgress::StageLength() const {
    if (m_List)
        for (size_t i = 0; i < m_List->m_MergeObjects.size(); ++i)
            if (m_List->m_MergeObjects[i].m_IsProgressCheckPoint) return static_cast<int>(i) + 1;
    return 0;
}

void MergeProgress::InitScreen(const Look& look) const {
    if (!m_Canvas || !m_List) return;
    const int S = StageLength();
    const int templates = static_cast<int>(m_List->m_MergeObjects.size());
    const int icons = static_cast<int>(m_List->m_MergeVisualData.size());
    // Index of the current stage: ball level 12 with stages of 5 is stage 2, between icons 2 and
    // 3. Once the ball level has passed the last template, the final two icons are used.
    const int k = m_BallLevel < templates ? (S == 0 ? 0 : m_BallLevel / S) : icons - 2;
    auto icon = [&](int i) {
        return i >= 0 && i < icons ? m_List->m_MergeVisualData[static_cast<size_t>(i)].m_ProgressImage
                                   : std::string();
    };
    IMergeCanvas::MergeVisualPOJO visual;
    visual.progressSize = S - 1;
    visual.minorImageSize = look.minorImageSize;
    visual.majorImageSize = look.majorImageSize;
    visual.majorImageForegroundSize = look.majorImageSize - look.majorImageForegroundSizeReduction;
    visual.majorImageOffset = look.majorImagePositionOffset;
    visual.minorActivated = m_List->m_MinorSpriteActivated;
    visual.minorUnActivated = m_List->m_MinorSpriteUnactivated;
    visual.currentProgressSprite = icon(k);
    visual.nextProgressSprite = icon(k + 1);
    m_Canvas->InitProgressBar(visual);
    m_Canvas->InitStatsScreen({MergeStatEnum::Control, MergeStatEnum::ShootForce, MergeStatEnum::Earnings});
}

void MergeProgress::ShowFill() const {
    if (!m_Canvas || !m_List) return;
    const int S = StageLength();
    if (m_BallLevel < static_cast<int>(m_List->m_MergeObjects.size())) {
        m_Canvas->SetProgressAmt(S == 0 ? m_BallLevel : m_BallLevel % S);
    } else {
        m_Canvas->SetMaxProgress();
    }
}

void MergeProgress::Reached(int level, const Upgraded& upgraded) const {
    // Only an object of exactly the ball level is new: at ball level 4, a level 4 object counts,
    // while levels 3 and 5 change nothing.
    if (level != m_BallLevel || !m_List) return;
    const int templates = static_cast<int>(m_List->m_MergeObjects.size());
    auto templateOf = [&](int i) {
        return i >= 0 && i < templates ? m_List->m_MergeObjects[static_cast<size_t>(i)].m_MergeObject.Get()
                                       : nullptr;
    };
    // With 10 templates, level 9 and up ends here with a full bar and no stage arithmetic. From
    // level 10 on there is no template, so upgraded receives null.
    if (level >= templates - 1) {
        if (m_Canvas) m_Canvas->SetMaxProgress();
        m_BallLevel = level + 1;
        MergeLog::Write("ballLevel", -1, m_BallLevel);
        upgraded(templateOf(level));
        return;
    }
    m_BallLevel = level + 1;
    MergeLog::Write("ballLevel", -1, m_BallLevel);
    const int S = StageLength();
    if (m_Canvas) m_Canvas->SetProgressAmt(S == 0 ? m_BallLevel : m_BallLevel % S);
    // The step from ball level 0 to 1 makes no upgraded call here.
    if (m_BallLevel != 1) upgraded(templateOf(m_BallLevel - 1));
    // A multiple of the stage length completes a stage. Ball level 10 with stages of 5 gives next
    // = 3, the same icon InitScreen would pick as the next one.
    if (S >= 1 && m_BallLevel % S == 0 && m_Canvas) {
        const int next = m_BallLevel / S + 1;
        const int icons = static_cast<int>(m_List->m_MergeVisualData.size());
        m_Canvas->SetUpNextProgress(next < icons
                                        ? m_List->m_MergeVisualData[static_cast<size_t>(next)].m_ProgressImage
                                        : std::string());
    }
}

void MergeProgress::ShowStats(bool onMerge) const {
    // The stats screen shows the highest level's model with the number the board gives it.
    const engine::Template* tpl = CurrentObject(m_List, m_BallLevel);
    if (!m_Canvas || !tpl) return;
    engine::GameObject* holder = engine::GameObject::Create("MergeStats");
    // The holder stays inactive because it only gives the template's values a component to be read
    // into. It is destroyed at the end of this call, so the canvas must not keep a reference to
    // stats.
    holder->SetActive(false);
    auto* stats = holder->AddComponent<MergeStats>();
    if (MergeStats::ReadFromTemplate(*tpl, *stats))
        m_Canvas->SetUpStats(*stats, StatsScreen::ShownLevel(m_BallLevel), onMerge);
    engine::Runtime::Get().DestroyImmediate(holder);
}

engine::Template* MergeProgress::CurrentObject(const MergeObjectList* list, int ballLevel) {
    if (!list || list->m_MergeObjects.empty()) return nullptr;
    const int last = static_cast<int>(list->m_MergeObjects.size()) - 1;
    // Ball level 4 picks element 3, the highest level made. 0 is treated like 1, and a ball level
    // past the end gives the last template.
    const int index = std::clamp(ballLevel == 0 ? 0 : ballLevel - 1, 0, last);
    return list->m_MergeObjects[static_cast<size_t>(index)].m_MergeObject.Get();
}
