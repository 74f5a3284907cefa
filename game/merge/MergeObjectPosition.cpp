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

namespace {
constexpr float MOVE_SECONDS = 0.2f;
constexpr float SPAWN_SECONDS = 0.2f;
constexpr float SPAWN_START_SCALE = 0.8f;
constexpr float MERGE_PUNCH = 1.01f;
constexpr float MERGE_PUNCH_SECONDS = 0.3f;
constexpr int MERGE_PUNCH_VIBRATO = 10;
constexpr float MERGE_PUNCH_ELASTICITY = 0.7f;
constexpr float CHEST_HOP_SECONDS = 0.3f;
constexpr float CHEST_TURN_SECONDS = 0.6f;
}  // namespace

void MergeObjectPosition::Fields(engine::FieldVisitor& f) {
    f("m_LevelTM", m_LevelTM);
}

void MergeObjectPosition::Init(int position, const engine::Vec3& rotationOffset, engine::Camera*) {
    m_GridPosition = position;
    m_PlacedObject = nullptr;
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
    m_PlacedObject = item;
    engine::Transform* t = item->transform();
    t->SetParent(ObjectPlacePosition(), true);
    switch (animationType) {
        case ObjectAnimationType::Moving:
            engine::Tweens::LocalMove(t, engine::Vec3(0.f), MOVE_SECONDS);
            engine::Tweens::LocalRotate(t, engine::Vec3(0.f), MOVE_SECONDS);
            break;
        case ObjectAnimationType::Spawning: {
            t->SetLocalPosition(engine::Vec3(0.f));
            t->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
            const engine::Vec3 full = t->localScale();
            t->SetLocalScale(full * SPAWN_START_SCALE);
            engine::Tweens::Scale(t, full, SPAWN_SECONDS);
            break;
        }
        case ObjectAnimationType::Merging:
            t->SetLocalPosition(engine::Vec3(0.f));
            t->SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
            engine::Tweens::PunchScale(t, t->localScale() * MERGE_PUNCH, MERGE_PUNCH_SECONDS,
                                       MERGE_PUNCH_VIBRATO, MERGE_PUNCH_ELASTICITY);
            break;
        case ObjectAnimationType::ChestSpawning: {
            engine::Random& random = engine::Runtime::Get().random();
            const float a = static_cast<float>(random.Range(1, 3));
            const float b = static_cast<float>(random.Range(1, 3));
            engine::Sequence hop = engine::Tweens::NewSequence();
            hop.Append(
                engine::Tweens::LocalMove(t, t->localPosition() + engine::Vec3(a, b, 0.f), CHEST_HOP_SECONDS)
                    .SetEase(engine::Ease::OutBack));
            hop.Append(engine::Tweens::LocalMove(t, engine::Vec3(0.f), CHEST_HOP_SECONDS));
            hop.SetTarget(t);
            engine::Tweens::LocalRotate(t, engine::Vec3(0.f), CHEST_TURN_SECONDS);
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
    if (show) label->text = std::to_string(level + 1);
    label->gameObject()->SetActive(show);
}
