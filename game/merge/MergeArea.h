#pragma once
// The merge board: the cells in front of the camera and the drag gestures on them. A finger
// grabs the object on a cell, drags it, and on release it moves to an empty cell, merges with
// an equal object, goes to the trash or flies back; a tap on a ripe chest opens it. The board
// knows no prices or saves: it reports what happened through its events.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/framework/Delegate.h"

namespace engine {
class Camera;
struct Finger;
}  // namespace engine

class MergeObject;
class MergeObjectPosition;

class MergeArea : public engine::Component {
public:
    float m_ShowSeconds = 1.f;   // seconds the board takes to rise into place
    float m_HideSeconds = 0.4f;  // seconds it takes to sink away
    float m_HideDrop = 10.f;     // units the board sinks along its up direction when hidden

    // A pair of equal standard objects for the hint hand (world positions).
    struct HelperObjectData {
        bool hasMergeableItem = false;
        engine::Vec3 PositionOne{0.f};
        engine::Vec3 PositionTwo{0.f};
    };

    static constexpr float RAY_LENGTH = 100.f;
    static constexpr const char* TRASH_TAG = "Trash";

    void Fields(engine::FieldVisitor& f) override;
    // Moves the shown board to the other orientation's resting place when the window turns.
    void Update() override;

    // Numbers the cells (the children of m_PlacementPositionParent, in order) and records the
    // board's resting position.
    void Init(const engine::Vec3& objectRotationOffset, float objectMoveSmoothAmt, engine::Camera* camera);
    void Enable();
    void EnableControls() { m_MergeEnabled = true; }
    void DisableControls() { m_MergeEnabled = false; }
    void Disable();
    void DisableInstant();
    // Moves the trash drop target under a screen point (the trash icon's centre), at the board's
    // depth, so the drop lands wherever the screen's layout put the icon.
    void PlaceTrashUnder(const engine::Vec2& screenPoint);
    bool MergeEnabled() const { return m_MergeEnabled; }
    void SetMergeEnabled(bool enabled) { m_MergeEnabled = enabled; }

    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUpdate(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);

    HelperObjectData GetMergablePositions() const;
    bool HasFreeSpace() const { return GetFreeSpaceCount() > 0; }
    int GetFreeSpaceCount() const;
    // Puts the item on a random free cell or the first free one and returns the cell's number.
    // Callers check HasFreeSpace() first; with no free cell it answers -1 and places nothing.
    int SpawnOnFreePosition(MergeObject* item, bool randomPosition, bool isChest);
    void SpawnOnSpecificPosition(int position, MergeObject* item);
    // The cell with that number, or null.
    MergeObjectPosition* GetSpecificPosition(int index) const;
    MergeObjectPosition* GetNextFreePosition() const;
    MergeObjectPosition* GetRandomFreePosition() const;

    int CellCount() const { return static_cast<int>(m_MergeObjectPositions.size()); }
    MergeObject* HeldObject() const;

    Vexlo::Tech::Delegate<> OnHoldingObject;
    Vexlo::Tech::Delegate<> OnReleasedObject;
    Vexlo::Tech::Delegate<int, int, int> OnObjectMerged;  // new level, target cell, source cell
    Vexlo::Tech::Delegate<int, int> OnObjectMoved;        // source cell, target cell
    Vexlo::Tech::Delegate<int> OnObjectDeleted;           // cell
    Vexlo::Tech::Delegate<int, int> OnChestOpened;        // chest level, reward

private:
    // Where the board stands in its parent's (the camera's) space.
    struct Rest {
        engine::Vec3 position{0.f};
        engine::Vec3 scale{1.f};
    };
    // The resting place for the window's orientation: a landscape window has no height for the
    // board above the screen's controls, so there it stands beside them, smaller.
    Rest RestHere() const;
    static bool Landscape();

    struct Hit {
        bool trash = false;
        MergeObjectPosition* cell = nullptr;
    };
    // What the ray through a screen point meets first, skipping the held object itself.
    Hit CastFrom(const engine::Vec2& screenPoint) const;
    void ReturnHeld();
    engine::Camera* Cam() const;

    engine::Ref<engine::GameObject> m_PlacementPositionParent;
    float m_ScreenDepth = 10.f;  // a dragged object follows the finger this far in front of the camera
    std::vector<engine::Ref<MergeObjectPosition>> m_MergeObjectPositions;
    engine::Vec3 m_ObjectRotationOffset{0.f};
    bool m_MergeEnabled = true;
    bool m_FingerDown = false;
    engine::Ref<MergeObject> m_HeldMergeObject;
    engine::Ref<MergeObjectPosition> m_LastGrabbedPosition;
    float m_SmoothTime = 1.f;
    engine::Vec3 m_MoveVelocity{0.f};
    Rest m_PortraitRest;   // as the board stands in its template
    Rest m_LandscapeRest{engine::Vec3(0.f), engine::Vec3(0.f)};  // from content; none: the portrait rest
    bool m_Shown = false;
    bool m_ShownInLandscape = false;
    engine::Ref<engine::Camera> m_MainCam;
};
