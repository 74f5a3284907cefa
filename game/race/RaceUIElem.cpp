/*
 * Fills one standings row and reports when its scale-in is over. Awake hooks the transition's
 * completion; Init then stores the caller's callback, writes the contents, sets the delay and
 * activates the object. When the transition completes, the hook calls TransitionComplete, which
 * runs whatever callback is stored at that moment. A reference that is not set skips its own step,
 * and the rest of the row is still filled.
 */
#include "game/race/RaceUIElem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/transitions/ScaleInTransition.h"

ENGINE_COMPONENT(RaceUIElem)

namespace {
constexpr float ROW_DELAY_STEP = 0.1f;
}

void RaceUIElem::Fields(engine::FieldVisitor& f) {
    f("m_NameText", m_NameText);
    f("m_FlagImage", m_FlagImage);
    f("m_PositionText", m_PositionText);
    f("m_CoinParent", m_CoinParent);
    f("m_CoinText", m_CoinText);
    f("m_ScaleTransition", m_ScaleTransition);
}

void RaceUIElem::Awake() {
    // The listener keeps a Ref and looks the row up when it fires, so a completion arriving after
    // the row is gone does nothing instead of using a dangling pointer.
    engine::Ref<RaceUIElem> self(this);
    if (m_ScaleTransition)
        m_ScaleTransition->AddCompleteListener([self] {
            if (RaceUIElem* row = self.Get()) row->TransitionComplete();
        });
}

std::string RaceUIElem::PositionWord(int position) {
    if (position == 1) return "1st";
    if (position == 2) return "2nd";
    if (position == 3) return "3rd";
    return std::to_string(position) + "th";
}

float RaceUIElem::ShowDelay(int position, bool slowShow) {
    const float p = static_cast<float>(position);
    // In slow mode the delay grows with the square of the place, so the gaps widen downwards:
    // place 3 waits 0.3 s normally and 0.9 s when slow.
    return (slowShow ? p * p : p) * ROW_DELAY_STEP;
}

void RaceUIElem::Init(const std::string& name, int position, const std::string& flag, bool slowShow,
                      int currency, std::function<void()> onTransitionComplete) {
    m_TransitionCompleteCallBack = std::move(onTransitionComplete);
    if (m_NameText) m_NameText->SetText(name);
    if (m_FlagImage && !flag.empty()) m_FlagImage->SetSpritePath(flag);
    if (m_ScaleTransition) m_ScaleTransition->SetDelay(ShowDelay(position, slowShow));
    const bool paid = position == 1 || position == 2;
    if (paid && m_CoinText) m_CoinText->SetText(std::to_string(currency));
    if (m_CoinParent) m_CoinParent->SetActive(paid);
    if (m_PositionText) m_PositionText->SetText(PositionWord(position));
    // Comes last, so the contents and the delay are set before the row becomes active.
    gameObject()->SetActive(true);
}

void RaceUIElem::TransitionComplete() {
    if (m_TransitionCompleteCallBack) m_TransitionCompleteCallBack();
}

engine::Transform* RaceUIElem::CoinDisplayTransform() const {
    return m_CoinText ? m_CoinText->transform() : nullptr;
}
