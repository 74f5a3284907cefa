#pragma once
// The merge board's first-time tutorial and its idle hint. The tutorial moves one step with each
// purchase or merge: the hand over BUY (twice), the merge hint, the hand over PLAY. The hint
// shows a pair that merges after some seconds without a touch; a touch hides it.
namespace engine {
class Camera;
}
class IMergeCanvas;
class MergeArea;

class MergeOnboarding {
public:
    static constexpr int LAST_STEP = 3;

    // What the steps show on; any may be null.
    struct View {
        IMergeCanvas* canvas = nullptr;
        const MergeArea* area = nullptr;
        const engine::Camera* camera = nullptr;
    };

    // The tutorial runs only once this is called (the board is in full view).
    void Allow() { m_CanPlay = true; }
    // The step `step` (the saved index), which then moves on; nothing past the last step.
    void Advance(int& step, const View& view);
    // Counts idle time and shows the hint when it is due.
    void Tick(float deltaTime, const View& view);
    void FingerDown(IMergeCanvas* canvas);
    void FingerUp() { m_Touching = false; }
    // Play was pressed: the hint may show on the next visit.
    void OnPlay() { enableHelper = true; }
    bool helperShowing() const { return m_HelperShowing; }

    // Editor-set: the hint is on, and the idle seconds before it shows.
    bool enableHelper = false;
    float enablerAfterSeconds = 5.f;

private:
    float m_IdleTime = 0.f;
    bool m_Touching = false;
    bool m_HelperShowing = false;
    bool m_CanPlay = false;
};
