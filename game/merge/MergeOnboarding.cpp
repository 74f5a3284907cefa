/*
 * Drives the tutorial hints from a saved step and an idle timer. Advance plays the current step's
 * hint and moves the index on, Tick counts time without a touch and then shows a mergeable pair,
 * and FingerDown restarts the count and hides the hint. They share m_HelperShowing, which keeps
 * Tick quiet while a hint is up.
 */
#include "game/merge/MergeOnboarding.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "game/merge/IMergeCanvas.h"
#include "game/merge/MergeArea.h"

void MergeOnboarding::Advance(int& step, const View& view) {
    if (step > LAST_STEP || !m_CanPlay) return;
    enableHelper = false;
    switch (step) {
        case 0:
        case 1:
            if (view.canvas) view.canvas->TweenClickOnBuyButton();
            m_HelperShowing = true;
            break;
        case 2:
            enableHelper = true;
            // Filling the idle time up front lets this Tick look for a pair at once instead of
            // after the full wait.
            m_IdleTime = enablerAfterSeconds;
            Tick(engine::GameTime().deltaTime, view);
            break;
        case 3:
            if (view.canvas) view.canvas->TweenClickOnPlayButton();
            m_HelperShowing = true;
            break;
        default:
            break;
    }
    ++step;
}

void MergeOnboarding::Tick(float deltaTime, const View& view) {
    if (!enableHelper || m_HelperShowing || m_Touching) return;
    m_IdleTime += deltaTime;
    if (m_IdleTime < enablerAfterSeconds) return;
    // Reset before the search, so a board without a pair is searched again only after another full
    // wait.
    m_IdleTime = 0.f;
    if (!view.area) return;
    MergeArea::HelperObjectData pair = view.area->GetMergablePositions();
    if (!pair.hasMergeableItem) return;
    if (view.camera) {
        pair.PositionOne = view.camera->WorldToScreenPoint(pair.PositionOne);
        pair.PositionTwo = view.camera->WorldToScreenPoint(pair.PositionTwo);
    }
    if (view.canvas) view.canvas->TweenMergeObjects(pair);
    m_HelperShowing = true;
}

void MergeOnboarding::FingerDown(IMergeCanvas* canvas) {
    m_Touching = true;
    m_IdleTime = 0.f;
    if (!m_HelperShowing) return;
    if (canvas) canvas->DisableMergeHelper();
    m_HelperShowing = false;
}
