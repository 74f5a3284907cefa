/*
 * Shows words in the world by reusing a fixed pool of labels in turn. AddAppreciation and
 * AddFeedback both take a label from PlaceNext, which moves it to the point, and hand it to Show,
 * which sets the text, activates the label and logs the word. The rotation lives in
 * m_CurrentUIIndex, so when words outnumber labels the one used longest ago is taken again.
 */
#include "game/presentation/TextFeedback.h"

#include "engine/camera/Camera.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "game/framework/BaseGameManager.h"
#include "game/presentation/FeedbackUI.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(TextFeedback)

void TextFeedback::Fields(engine::FieldVisitor& f) {
    f("m_TrackingCamera", m_TrackingCamera);
    f("m_FeedbackUIs", m_FeedbackUIs);
    f("m_Appreciations", m_Appreciations);
}

TextFeedback* TextFeedback::Find() {
    BaseGameManager* root = BaseGameManager::Instance();
    return root ? root->GetManager<TextFeedback>() : nullptr;
}

void TextFeedback::AppreciateAbove(const engine::Vec3& position, float height) {
    if (TextFeedback* words = Find()) words->AddAppreciation(position + engine::Vec3(0.f, height, 0.f));
}

int TextFeedback::GetNextIndex() {
    const int count = static_cast<int>(m_FeedbackUIs.size());
    // Returning early keeps the modulo below from dividing by zero.
    if (count == 0) return 0;
    // The index and the pool are both public and can change between calls, so an index outside the
    // pool restarts at 0.
    if (m_CurrentUIIndex < 0 || m_CurrentUIIndex >= count) m_CurrentUIIndex = 0;
    const int index = m_CurrentUIIndex;
    // With three labels, successive calls return 0, 1, 2 and then 0 again.
    m_CurrentUIIndex = (index + 1) % count;
    return index;
}

FeedbackUI* TextFeedback::PlaceNext(const engine::Vec3& position) {
    if (m_FeedbackUIs.empty()) {
        engine::Log::Error("TextFeedback: no labels in m_FeedbackUIs");
        return nullptr;
    }
    FeedbackUI* label = m_FeedbackUIs[static_cast<size_t>(GetNextIndex())].Get();
    // An unset slot gives null after the index has advanced, so the next call moves on to the
    // following label.
    if (label) label->transform()->SetPosition(position);
    return label;
}

void TextFeedback::AddAppreciation(const engine::Vec3& position) {
    FeedbackUI* label = PlaceNext(position);
    if (!label) return;
    const engine::Camera* cam = m_TrackingCamera ? m_TrackingCamera.Get() : engine::Camera::main();
    if (cam) {
        // The vector runs from the camera to the word, and dropping y keeps the label upright: a
        // camera at (0, 5, 0) and a word at (3, 1, 4) give (3, 0, 4).
        engine::Vec3 look = position - cam->transform()->position();
        look.y = 0.f;
        // A word straight above or below the camera leaves no horizontal direction, so the label
        // keeps its former rotation. The limit is a squared length: 1e-8 stands for 0.0001 units.
        if (glm::dot(look, look) > 1e-8f) label->transform()->SetRotation(engine::LookRotation(look));
    }
    std::string word;
    if (!m_Appreciations.empty())
        word = m_Appreciations[static_cast<size_t>(
            engine::Runtime::Get().random().Range(0, static_cast<int>(m_Appreciations.size())))];
    Show(*label, word);
}

void TextFeedback::AddFeedback(const std::string& message, const engine::Vec3& position) {
    if (FeedbackUI* label = PlaceNext(position)) Show(*label, message);
}

void TextFeedback::Show(FeedbackUI& label, const std::string& word) {
    // The text is set before Activate so that the label does not come up with its previous word.
    if (engine::TextMesh* text = label.TextTM.Get()) text->text = word;
    label.Activate();
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) log.Write("feedback").Str("word", word).Vec("pos", label.transform()->position());
}

}  // namespace Vexlo::Tech
