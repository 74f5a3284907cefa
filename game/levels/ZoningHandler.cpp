/*
 * Lays out a row of level markers when enabled, then animates a progress image towards the current
 * level. OnEnable numbers the markers, picks the one for the current level and sets
 * m_FillAmountTarget; Update moves the image to that target frame by frame. m_FillDone links the
 * two: OnEnable clears it, and Update sets it on reaching the target and highlights the picked
 * marker once.
 */
#include "game/levels/ZoningHandler.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/IZoningCustomHandler.h"
#include "game/levels/IZoningElement.h"
#include "game/levels/ZoningBand.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(ZoningHandler)

void ZoningHandler::Fields(engine::FieldVisitor& f) {
    f("m_ZoningElements", m_ZoningElements);
    f("m_ZoningBand", m_ZoningBand);
    f("m_ProgressionImage", m_ProgressionImage);
    f("m_ZoningCustomHandler", m_ZoningCustomHandler);
    f("m_ProgressBarSpeed", m_ProgressBarSpeed);
    f("m_FillPerLevel", m_FillPerLevel, 0.f, 1e6f);
}

void ZoningHandler::OnEnable() {
    VexloSDK* sdk = VexloSDK::Existing();
    IGameController* controller = sdk ? sdk->Controller() : nullptr;
    const int n = controller ? controller->CurrentLevelNumber() : 1;
    m_CurrentLevelNumber = n;
    m_FillDone = false;
    m_NextZoningElement = nullptr;
    m_FillAmountTarget = 0.f;
    int level = ZoningBand::FirstLevel(n, m_ZoningBand);
    for (const auto& ref : m_ZoningElements) {
        IZoningElement* e = ref.Get();
        if (!e) {
            // An empty reference still uses up a level number, so the markers after it keep their
            // places.
            ++level;
            continue;
        }
        e->Init(level);
        if (level == n) {
            m_NextZoningElement = e;
            e->Inactive();
            // The offset into the band is (n - 1) mod B for a real band, and stays defined for
            // the special band counts (which would divide by zero).
            m_FillAmountTarget = std::clamp(ZoningBand::Offset(n, m_ZoningBand) * m_FillPerLevel, 0.f, 1.f);
            // The bar starts one level short of its target. For n = 8, a band of 5 and 0.25 per
            // level, the offset is 2, the target 0.5 and the start 0.25.
            if (engine::UIImage* image = m_ProgressionImage.Get())
                image->SetFillAmount(std::clamp(m_FillAmountTarget - m_FillPerLevel, 0.f, 1.f));
        } else if (level < n) {
            e->Active();
        } else {
            e->Inactive();
        }
        ++level;
    }
    if (IZoningCustomHandler* custom = m_ZoningCustomHandler.Get())
        custom->Init(n, m_NextZoningElement.Get());
}

void ZoningHandler::Update() {
    if (m_FillDone) return;
    engine::UIImage* image = m_ProgressionImage.Get();
    float fill = image ? image->fillAmount() : m_FillAmountTarget;
    const float step = m_ProgressBarSpeed * engine::GameTime().deltaTime;
    if (fill < m_FillAmountTarget) {
        fill = std::min(fill + step, m_FillAmountTarget);
    } else {
        fill = std::max(fill - step, m_FillAmountTarget);
    }
    if (image) image->SetFillAmount(fill);
    // The exact comparison works because min and max return the target itself on the last step.
    // Without an image, fill begins at the target and this finishes at once.
    if (fill != m_FillAmountTarget) return;
    m_FillDone = true;
    if (IZoningElement* next = m_NextZoningElement.Get()) next->Highlight();
}

}  // namespace Vexlo::Tech
