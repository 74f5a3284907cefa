/*
 * Runs one board cell: it takes an object in, animates it to the placement point, answers
 * questions about it, and hands it on or destroys it. Init picks the placement point and empties
 * the cell; ReceiveObject then parents an object there, and GiveObject or ClearPosition empties
 * the cell again. The queries go through PlacedObject and fall back to neutral values on an empty
 * cell. ShowLevel keeps the label in step with what stands here.
 */
#include "game/merge/MergeObjectPosition.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/merge/MergeObject.h"

ENGINE_COMPONENT(MergeObjectPosition)

void MergeObjectPosition::Fields(engine::FieldVisitor& f) {
    f("m_LevelTM", m_LevelTM);
    f("m_MoveSeconds", m_MoveSeconds, 0.f, 1e6f);
    f("m_SpawnSeconds", m_SpawnSeconds, 0.f, 1e6f);
    f("m_SpawnStartScale", m_SpawnStartScale, 0.f, 1e6f);
    f("m_MergePunch", m_MergePunch, 0.f, 1e6f);
    f("m_MergePunchSeconds", m_MergePunchSeconds, 0.f, 1e6f);
    f("m_MergePunchVibrato", m_MergePunchVibrato, 0, 1000000);
    f("m_MergePunchElasticity", m_MergePunchElasticity, 0.f, 1e6f);
    f("m_ChestHopSeconds", m_ChestHopSeconds, 0.f, 1e6f);
    f("m_ChestTurnSeconds", m_ChestTurnSeconds, 0.f, 1e6f);
}

void MergeObjectPosition::Init(int position, const engine::Vec3& rotationOffset, engine::Camera*) {
    m_GridPosition = position;
    // Only the reference is dropped; an object still standing here is not destroyed.
    m_PlacedObject = nullptr;
    // A cell without children is its own placement point, so the rotation below then turns the
    // whole cell.
    m_ObjectPlacePositon = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
    m_ObjectPlacePositon->SetLocalEulerAngles(rotationOffset);
    ShowLevel(false);
}

engine::Transform* MergeObjectPosition::ObjectPlacePosition() const {
    engine::Transform* point = m_ObjectPlacePositon.Get();
    return point ? point : transform();
}

MergeObject* MergeObjectPosition::PlacedObject() const {
    return m_PlacedObject.Get();
}

bool MergeObjectPosition::HasObject() const {
    return PlacedObject() != nullptr;
}

bool MergeObjectPosition::IsChest() const {
    const MergeObject* o = PlacedObject();
    return o && o->IsChest();
}

bool MergeObjectPosition::IsOpenableChest() const {
    const MergeObject* o = PlacedObject();
    return o && o->IsChest() && o->IsOpenable();
}

void MergeObjectPosition::ReceiveObject(MergeObject* item, ObjectAnimationType animationType) {
    if (!item) return;
    // An object held before is only forgotten, not destroyed, so empty the cell first if the old
    // one must go.
    m_PlacedObject = item;
    engine::Transform* t = item->transform();
    // The Moving and ChestSpawning cases rely on the object still being where it was in the world:
    // their tweens carry it from there to local zero, the placement point.
    t->SetParent(ObjectPlacePosition(), true);
    switch (animationType) {
        case ObjectAnimationType::Moving:
            engine::Tweens::LocalMove(t, engine::Vec3(0.f), m_MoveSeconds);
            engine::Tweens::LocalRotate(t, engine::Vec3(0.f), m_MoveSeconds);
            break;
        case ObjectAnimationType::Spawning: {
            t->SetLocalPosition(engine::Vec3(0.f));
            t->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
            // The full size must be read before shrinking, since it is the tween's end value. With
            // the default 0.8, a model of scale 2 starts at 1.6 and grows back to 2.
            const engine::Vec3 full = t->localScale();
            t->SetLocalScale(full * m_SpawnStartScale);
            engine::Tweens::Scale(t, full, m_SpawnSeconds);
            break;
        }
        case ObjectAnimationType::Merging:
            t->SetLocalPosition(engine::Vec3(0.f));
            t->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
            // The punch is taken from the current scale: at the default 1.01, a model of scale 2
            // gets a punch of 2.02.
            engine::Tweens::PunchScale(t, t->localScale() * m_MergePunch, m_MergePunchSeconds,
                                       m_MergePunchVibrato, m_MergePunchElasticity);
            break;
        case ObjectAnimationType::ChestSpawning: {
            engine::Random& random = engine::Runtime::Get().random();
            const float a = static_cast<float>(random.Range(1, 3));
            const float b = static_cast<float>(random.Range(1, 3));
            engine::Sequence hop = engine::Tweens::NewSequence();
            // The chest moves by a and b along local x and y, then to zero. The two halves take
            // 0.6 seconds by default, as long as the turn that runs beside them.
            hop.Append(
                engine::Tweens::LocalMove(t, t->localPosition() + engine::Vec3(a, b, 0.f), m_ChestHopSeconds)
                    .SetEase(engine::Ease::OutBack));
            hop.Append(engine::Tweens::LocalMove(t, engine::Vec3(0.f), m_ChestHopSeconds));
            // With the transform as its target, the sequence can be ended by the KillTarget call
            // in MergeObject::OnDestroy.
            hop.SetTarget(t);
            engine::Tweens::LocalRotate(t, engine::Vec3(0.f), m_ChestTurnSeconds);
            break;
        }
        case ObjectAnimationType::None:
            t->SetLocalPosition(engine::Vec3(0.f));
            t->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
            break;
        default:
            throw std::invalid_argument("animationType");
    }
    if (!item->IsChest()) {
        ShowLevel(true, item->ItemLevel());
    } else {
        ShowLevel(false);
    }
}

MergeObject* MergeObjectPosition::GiveObject() {
    ShowLevel(false);
    // Read before the reference is cleared, so the caller still gets the object, or null from an
    // empty cell. It stays parented here until something else takes it.
    MergeObject* o = PlacedObject();
    m_PlacedObject = nullptr;
    return o;
}

void MergeObjectPosition::ClearPosition() {
    ShowLevel(false);
    if (MergeObject* o = PlacedObject()) engine::Destroy(o->gameObject());
    m_PlacedObject = nullptr;
}

bool MergeObjectPosition::Compare(int level, MergeObjectType type) const {
    const MergeObject* o = PlacedObject();
    return o && o->ItemLevel() == level && o->ObjectType() == type;
}

int MergeObjectPosition::GetItemLevel() const {
    // 0 is also the first real level, so use HasObject to tell an empty cell from a first-level
    // object.
    const MergeObject* o = PlacedObject();
    return o ? o->ItemLevel() : 0;
}

MergeObjectType MergeObjectPosition::GetObjectType() const {
    const MergeObject* o = PlacedObject();
    return o ? o->ObjectType() : MergeObjectType::StandardObject;
}

int MergeObjectPosition::GetCoinAmt() const {
    const MergeObject* o = PlacedObject();
    return o ? o->GetCoinAmt() : 0;
}

engine::Vec3 MergeObjectPosition::GetItemWorldPosition() const {
    const MergeObject* o = PlacedObject();
    return o ? o->transform()->position() : ObjectPlacePosition()->position();
}

void MergeObjectPosition::ShowLevel(bool show, int level) {
    engine::TextMesh* label = m_LevelTM.Get();
    if (!label) return;
    // Levels count from 0 but are shown from 1, so level 4 reads 5. Hiding leaves the text as it
    // was.
    if (show) label->text = std::to_string(level + 1);
    label->gameObject()->SetActive(show);
}
