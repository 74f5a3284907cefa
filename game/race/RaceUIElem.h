#pragma once
// One row of the race standings: position word, flag, name and, for the first two places, the
// race reward. It scales in once its holder shows, later the further down it sits.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class ScaleInTransition;
class Text;
class Transform;
class UIImage;
}  // namespace engine

class RaceUIElem : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    bool Recyclable() const override { return true; }
    void Recycle() override { m_TransitionCompleteCallBack = nullptr; }

    // 1 -> "1st", 2 -> "2nd", 3 -> "3rd", any other n -> n followed by "th".
    static std::string PositionWord(int position);
    // Seconds before the row scales in.
    static float ShowDelay(int position, bool slowShow);

    void Init(const std::string& name, int position, const std::string& flag, bool slowShow, int currency,
              std::function<void()> onTransitionComplete);
    // Runs the stored callback once the scale-in has finished.
    void TransitionComplete();
    engine::Transform* CoinDisplayTransform() const;

    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::UIImage> m_FlagImage;
    engine::Ref<engine::Text> m_PositionText;
    engine::Ref<engine::GameObject> m_CoinParent;
    engine::Ref<engine::Text> m_CoinText;
    engine::Ref<engine::ScaleInTransition> m_ScaleTransition;

private:
    std::function<void()> m_TransitionCompleteCallBack;
};
