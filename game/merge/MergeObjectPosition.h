#pragma once
// One cell of the merge board: its number, the object standing on it, the placement point (the
// cell's first child) and the level label shown over a standard object.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/EnumTraits.h"
#include "game/merge/MergeObjectType.h"

namespace engine {
class Camera;
class TextMesh;
class Transform;
}  // namespace engine

class MergeObject;

class MergeObjectPosition : public engine::Component {
public:
    float m_MoveSeconds = 0.2f;           // seconds an object takes to settle into this cell
    float m_SpawnSeconds = 0.2f;          // seconds a new object takes to grow to full size
    float m_SpawnStartScale = 0.8f;       // a new object starts at this factor of its size
    float m_MergePunch = 1.01f;           // a merged object's punch, as a factor of its scale
    float m_MergePunchSeconds = 0.3f;     // seconds of that punch
    int m_MergePunchVibrato = 10;         // shakes in that punch
    float m_MergePunchElasticity = 0.7f;  // how far the punch swings back (0..1)
    float m_ChestHopSeconds = 0.3f;       // seconds of each half of a placed chest's hop
    float m_ChestTurnSeconds = 0.6f;      // seconds a placed chest takes to turn square to its cell

    enum class ObjectAnimationType : int32_t {
        Moving = 0,
        Spawning = 1,
        Merging = 2,
        ChestSpawning = 3,
        None = 4,
    };

    void Fields(engine::FieldVisitor& f) override;

    void Init(int position, const engine::Vec3& rotationOffset, engine::Camera* mainCamera);
    int GridPosition() const { return m_GridPosition; }
    engine::Transform* ObjectPlacePosition() const;

    bool HasObject() const;
    bool IsChest() const;
    // A chest whose countdown is over.
    bool IsOpenableChest() const;
    // Puts `item` on the cell, animated; a standard object shows its level + 1 on the label.
    void ReceiveObject(MergeObject* item, ObjectAnimationType animationType);
    // Takes the object off the cell, leaving it empty.
    MergeObject* GiveObject();
    // Destroys the object on the cell.
    void ClearPosition();
    // Same level and kind as the object on the cell.
    bool Compare(int level, MergeObjectType type) const;
    int GetItemLevel() const;
    MergeObjectType GetObjectType() const;
    int GetCoinAmt() const;
    engine::Vec3 GetItemWorldPosition() const;
    MergeObject* PlacedObject() const;

private:
    void ShowLevel(bool show, int level = 0);

    engine::Ref<engine::TextMesh> m_LevelTM;
    int m_GridPosition = 0;
    engine::Ref<MergeObject> m_PlacedObject;
    engine::Ref<engine::Transform> m_ObjectPlacePositon;
};

ENGINE_ENUM(MergeObjectPosition::ObjectAnimationType, Moving, Spawning, Merging, ChestSpawning, None)
