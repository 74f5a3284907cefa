#pragma once
// A second placement for a UI object, used while the window is wider than tall: anchors, pivot,
// size, position and scale that it takes in landscape and gives back in portrait. Each
// orientation keeps its own placement, so code that moves the object in one moves it there
// only. For HUD pieces a landscape window has no height for: the level label beside the top row
// instead of under it, the level map bar up where it leaves the ball in view, a card drawn
// smaller to stand beside another instead of above it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LandscapeLayout final : public Component {
public:
    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    // Before the frame's layout, which runs after every Update.
    void Update() override { Apply(); }

    // Puts the placement of the window's orientation on the RectTransform now.
    void Apply();
    bool landscapeApplied() const { return m_Applied; }

    void Fields(FieldVisitor& f) override;

private:
    struct Placement {
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100.f}, anchoredPosition{0.f};
        Vec3 scale{0.f};  // the Transform's; 0 keeps the object's own
    };
    // Puts `to` on the rect and keeps what it held in `from`.
    void Move(Placement& from, const Placement& to);

    Placement m_Landscape;  // as the content gives it (and as code left it in landscape)
    Placement m_Portrait;   // the rect's own, kept while the landscape one is on
    bool m_Applied = false;
};

}  // namespace engine
