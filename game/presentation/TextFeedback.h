#pragma once
// The floating words of the game scene ("Perfect!", "Great!" ...): hoops and practice targets
// ask for one at a point in the world and the next label of a small pool pops up there, turned
// to read toward the tracking camera. A scene manager of the game root.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/IManager.h"

namespace engine {
class Camera;
}

namespace Vexlo::Tech {

class FeedbackUI;

class TextFeedback : public engine::Component, public IManager {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override {}

    // A random appreciation word at `position`, facing horizontally away from the camera.
    void AddAppreciation(const engine::Vec3& position);
    // `message` at `position`, not turned.
    void AddFeedback(const std::string& message, const engine::Vec3& position);
    // The pool index to use next; advances and wraps after the last label.
    int GetNextIndex();

    // The game root's text feedback, or null (a scene without it shows no words).
    static TextFeedback* Find();
    // AddAppreciation `height` units above `position` on the game root's text feedback, if any.
    static void AppreciateAbove(const engine::Vec3& position, float height);

    engine::Ref<engine::Camera> m_TrackingCamera;
    std::vector<engine::Ref<FeedbackUI>> m_FeedbackUIs;
    std::vector<std::string> m_Appreciations{"Awesome!", "Perfect!", "Clean!",  "Great!",
                                             "Woww!",    "Nice!",    "Brilliant!", "Cool!"};
    int m_CurrentUIIndex = 0;

private:
    // The next label placed at `position`, or null when the pool is empty.
    FeedbackUI* PlaceNext(const engine::Vec3& position);
    void Show(FeedbackUI& label, const std::string& word);
};

}  // namespace Vexlo::Tech
