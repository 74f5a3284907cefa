/*
 * Runs the merge board: it collects the cells, shows and hides the board, and turns finger
 * gestures into moves, merges, deletions and chest openings. OnFingerDown takes an object from a
 * cell into m_HeldMergeObject, OnFingerUpdate drags it, and OnFingerUp decides the outcome and
 * lets go of it. Outcomes leave through delegates carrying cell numbers, and the spawn methods put
 * new objects on cells. Init must come first, because it fills the cell list and records the
 * portrait resting place that Enable, Update and Disable use.
 */
#include "game/merge/MergeArea.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Finger.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeObjectPosition.h"

ENGINE_COMPONENT(MergeArea)

namespace {
using Anim = MergeObjectPosition::ObjectAnimationType;
}  // namespace

void MergeArea::Fields(engine::FieldVisitor& f) {
    f("m_PlacementPositionParent", m_PlacementPositionParent);
    f("m_ScreenDepth", m_ScreenDepth);
    f("m_LandscapePosition", m_LandscapeRest.position);
    f("m_LandscapeScale", m_LandscapeRest.scale);
    f("m_ShowSeconds", m_ShowSeconds, 0.f, 1e6f);
    f("m_HideSeconds", m_HideSeconds, 0.f, 1e6f);
    f("m_HideDrop", m_HideDrop, 0.f, 1e6f);
}

void MergeArea::Init(const engine::Vec3& objectRotationOffset, float objectMoveSmoothAmt,
                     engine::Camera* camera) {
    m_ObjectRotationOffset = objectRotationOffset;
    m_SmoothTime = objectMoveSmoothAmt;
    m_MainCam = camera;
    // Emptied so that a repeated Init numbers the cells from 0 again.
    m_MergeObjectPositions.clear();
    if (engine::GameObject* parent = m_PlacementPositionParent.Get()) {
        engine::Transform* t = parent->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            auto* cell = t->GetChild(i)->gameObject()->GetComponent<MergeObjectPosition>();
            if (!cell) continue;
            // The size is read before the cell is added, so a cell's number equals its index in
            // the list, which GetSpecificPosition relies on. Children without a
            // MergeObjectPosition use no number: cell, decoration, cell gives 0 and 1.
            cell->Init(static_cast<int>(m_MergeObjectPositions.size()), m_ObjectRotationOffset, camera);
            m_MergeObjectPositions.emplace_back(cell);
        }
    }
    // Takes the pose the board has at this moment, so Init must run while the board stands at its
    // resting place, not after Disable has sunk it.
    m_PortraitRest = {transform()->localPosition(), transform()->localScale()};
}

bool MergeArea::Landscape() { return engine::UISystem::CurrentScreen().landscape(); }

MergeArea::Rest MergeArea::RestHere() const {
    // The landscape scale is zero until content sets it; a board without one uses the portrait
    // rest in both orientations.
    const bool ownLandscapeRest = m_LandscapeRest.scale.x > 0.f;
    return Landscape() && ownLandscapeRest ? m_LandscapeRest : m_PortraitRest;
}

void MergeArea::Enable() {
    m_MergeEnabled = true;
    m_Shown = true;
    // Recorded here so that Update does not take the current orientation for a turn and cut the
    // rise short.
    m_ShownInLandscape = Landscape();
    gameObject()->SetActive(true);
    // The resting place is in the parent's space (the board rides on the camera).
    const Rest rest = RestHere();
    transform()->SetLocalScale(rest.scale);
    engine::Tweens::LocalMove(transform(), rest.position, m_ShowSeconds).SetEase(engine::Ease::OutBack);
}

void MergeArea::Update() {
    // While the board sinks m_Shown is already false, so a window turn does not kill the hide
    // tween and its final deactivation still runs.
    if (!m_Shown) return;
    const bool landscape = Landscape();
    if (landscape == m_ShownInLandscape) return;
    m_ShownInLandscape = landscape;
    // A show tween still running would carry the board on to the old orientation's place.
    engine::Tweens::KillTarget(transform());
    const Rest rest = RestHere();
    transform()->SetLocalPosition(rest.position);
    transform()->SetLocalScale(rest.scale);
}

void MergeArea::PlaceTrashUnder(const engine::Vec2& screenPoint) {
    const engine::Camera* cam = Cam();
    if (!cam) return;
    const engine::Transform* eye = cam->transform();
    // Distance along the camera's view direction, not the straight-line distance. With the camera
    // at the origin looking along +z and the board at (1, 2, 8), the depth is 8.
    const float depth = glm::dot(transform()->position() - eye->position(), eye->forward());
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        if (child->gameObject()->CompareTag(TRASH_TAG))
            child->SetPosition(cam->ScreenToWorldPoint(screenPoint.x, screenPoint.y, depth));
    }
}

void MergeArea::Disable() {
    // Switched off before the tween starts, so fingers are ignored while the board sinks.
    m_MergeEnabled = false;
    m_Shown = false;
    // The board's up in its parent's space, matching the local tween.
    const engine::Vec3 up = transform()->localRotation() * engine::Vec3(0.f, 1.f, 0.f);
    // Measured from the resting place rather than the current position, so hiding in mid-rise ends
    // at the same spot. For an unrotated board resting at y = 2 with a drop of 10, that is y = -8.
    const engine::Vec3 down = RestHere().position - m_HideDrop * up;
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::LocalMove(transform(), down, m_HideSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            // The board may be destroyed before the tween ends, so the callback goes through the
            // reference instead of a raw pointer.
            if (engine::GameObject* go = self.Get()) go->SetActive(false);
        });
}

void MergeArea::DisableInstant() {
    m_MergeEnabled = false;
    m_Shown = false;
    gameObject()->SetActive(false);
}

engine::Camera* MergeArea::Cam() const {
    // The runner may give the main camera its lens after the board started.
    engine::Camera* cam = m_MainCam.Get();
    return cam ? cam : engine::Camera::main();
}

MergeObject* MergeArea::HeldObject() const {
    return m_HeldMergeObject.Get();
}

MergeArea::Hit MergeArea::CastFrom(const engine::Vec2& screenPoint) const {
    Hit out;
    const engine::Camera* cam = Cam();
    if (!cam) return out;
    const engine::Ray ray = cam->ScreenPointToRay(screenPoint);
    const MergeObject* held = HeldObject();
    // The first hit that is not skipped decides the result, so this depends on the hits being
    // listed nearest first. Something that is neither trash nor a cell also ends the search and
    // gives an empty Hit.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, RAY_LENGTH)) {
        if (!hit.collider) continue;
        engine::GameObject* go = hit.collider->gameObject();
        // The dragged object hangs under the finger; the ray looks past it.
        if (held && go->transform()->IsChildOf(held->transform())) continue;
        out.trash = go->CompareTag(TRASH_TAG);
        out.cell = go->GetComponent<MergeObjectPosition>();
        return out;
    }
    return out;
}

void MergeArea::OnFingerDown(const engine::Finger& finger) {
    if (!m_MergeEnabled) return;
    m_FingerDown = true;
    const Hit hit = CastFrom(finger.screenPosition);
    if (hit.cell && hit.cell->HasObject()) {
        m_HeldMergeObject = hit.cell->GiveObject();
        m_LastGrabbedPosition = hit.cell;
        OnHoldingObject.Invoke();
    }
}

void MergeArea::OnFingerUpdate(const engine::Finger& finger) {
    if (!m_MergeEnabled || !m_FingerDown) return;
    MergeObject* held = HeldObject();
    const engine::Camera* cam = Cam();
    if (!held || !cam) return;
    const engine::Vec3 target =
        cam->ScreenToWorldPoint(finger.screenPosition.x, finger.screenPosition.y, m_ScreenDepth);
    // The object trails the finger smoothly. m_MoveVelocity carries the speed from one frame to
    // the next, so it has to be a member.
    engine::Transform* t = held->transform();
    t->SetPosition(engine::SmoothDamp(t->position(), target, m_MoveVelocity, m_SmoothTime,
                                      engine::GameTime().deltaTime));
}

// Leaves m_HeldMergeObject set; OnFingerUp clears it afterwards.
void MergeArea::ReturnHeld() {
    MergeObject* held = HeldObject();
    MergeObjectPosition* home = m_LastGrabbedPosition.Get();
    if (held && home) home->ReceiveObject(held, Anim::Moving);
}

void MergeArea::OnFingerUp(const engine::Finger& finger) {
    if (!m_MergeEnabled) return;
    m_FingerDown = false;
    // Raised on each release while the board is enabled, even if nothing was held, and before the
    // outcome is decided.
    OnReleasedObject.Invoke();
    MergeObject* held = HeldObject();
    MergeObjectPosition* source = m_LastGrabbedPosition.Get();

    // A tap never moves, merges or trashes. The object goes back to its cell first, because the
    // chest questions that follow are put to the cell.
    if (finger.isTap && held) {
        ReturnHeld();
        if (source && source->IsOpenableChest()) {
            // Level and reward are read before ClearPosition empties the cell they come from.
            const int level = source->GetItemLevel();
            const int reward = source->GetCoinAmt();
            OnChestOpened.Invoke(level, reward);
            source->ClearPosition();
            OnObjectDeleted.Invoke(source->GridPosition());
        }
        m_HeldMergeObject = nullptr;
        return;
    }

    const Hit hit = CastFrom(finger.screenPosition);
    // Trash is tested before cells; the deletion is reported with the number of the cell the
    // object was taken from.
    if (hit.trash && held) {
        engine::Destroy(held->gameObject());
        m_HeldMergeObject = nullptr;
        if (source) OnObjectDeleted.Invoke(source->GridPosition());
        return;
    }
    if (MergeObjectPosition* target = hit.cell) {
        if (held && !target->HasObject()) {
            target->ReceiveObject(held, Anim::Moving);
            // Without a known source cell, the target's number is sent for both, so listeners
            // still get a real cell.
            OnObjectMoved.Invoke(source ? source->GridPosition() : target->GridPosition(),
                                 target->GridPosition());
        } else if (held && target->Compare(held->ItemLevel(), held->ObjectType())) {
            // An equal pair that may not merge sends the held object home, just like an unequal
            // one.
            if (held->IsMergable()) {
                // The level is read before the held object is destroyed. Dropping a level 3 object
                // on its equal reports level 4.
                const int newLevel = held->ItemLevel() + 1;
                engine::Destroy(held->gameObject());
                m_HeldMergeObject = nullptr;
                // Emptied before the event, so that a listener can put the merged object there
                // with SpawnOnSpecificPosition; the board does not create it. A source of -1 means
                // the source cell is unknown.
                target->ClearPosition();
                OnObjectMerged.Invoke(newLevel, target->GridPosition(), source ? source->GridPosition() : -1);
            } else {
                ReturnHeld();
            }
        } else if (held) {
            ReturnHeld();
        }
    } else {
        ReturnHeld();
    }
    // Cleared last, because ReturnHeld still reads it.
    m_HeldMergeObject = nullptr;
}

// Tries the levels in the order they first appear on the board and returns the first two standard
// objects of the same level. With levels 2, 1, 1, 2 in cells 0 to 3, it answers cells 0 and 3,
// because level 2 was met first.
MergeArea::HelperObjectData MergeArea::GetMergablePositions() const {
    std::vector<int> levels;
    for (const auto& ref : m_MergeObjectPositions) {
        const MergeObjectPosition* cell = ref.Get();
        if (!cell || !cell->HasObject()) continue;
        const int level = cell->GetItemLevel();
        if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
    for (int level : levels) {
        const MergeObjectPosition* first = nullptr;
        for (const auto& ref : m_MergeObjectPositions) {
            const MergeObjectPosition* cell = ref.Get();
            // Levels were gathered from all occupied cells; this filter drops chests, so a level
            // found only on chests gives no pair.
            if (!cell || !cell->Compare(level, MergeObjectType::StandardObject)) continue;
            if (!first) {
                first = cell;
                continue;
            }
            return HelperObjectData{true, first->GetItemWorldPosition(), cell->GetItemWorldPosition()};
        }
    }
    return HelperObjectData{};
}

int MergeArea::GetFreeSpaceCount() const {
    int free = 0;
    // A cell whose reference is empty does not count as free, although CellCount still includes
    // it.
    for (const auto& ref : m_MergeObjectPositions)
        if (const MergeObjectPosition* cell = ref.Get(); cell && !cell->HasObject()) ++free;
    return free;
}

int MergeArea::SpawnOnFreePosition(MergeObject* item, bool randomPosition, bool isChest) {
    MergeObjectPosition* cell = randomPosition ? GetRandomFreePosition() : GetNextFreePosition();
    // A null item also answers -1, so a caller must not use the result as a cell number without
    // checking it.
    if (!cell || !item) return -1;
    cell->ReceiveObject(item, isChest ? Anim::ChestSpawning : Anim::Spawning);
    return cell->GridPosition();
}

void MergeArea::SpawnOnSpecificPosition(int position, MergeObject* item) {
    // A number with no cell is ignored and the item is not placed. Whether the cell is empty is
    // not checked here; OnFingerUp clears it before reporting a merge.
    if (MergeObjectPosition* cell = GetSpecificPosition(position)) cell->ReceiveObject(item, Anim::Merging);
}

MergeObjectPosition* MergeArea::GetSpecificPosition(int index) const {
    // Tested before the cast, since a negative index such as the -1 of a failed spawn would turn
    // into a huge unsigned one.
    if (index < 0 || index >= CellCount()) return nullptr;
    return m_MergeObjectPositions[static_cast<size_t>(index)].Get();
}

MergeObjectPosition* MergeArea::GetNextFreePosition() const {
    for (const auto& ref : m_MergeObjectPositions)
        if (MergeObjectPosition* cell = ref.Get(); cell && !cell->HasObject()) return cell;
    return nullptr;
}

MergeObjectPosition* MergeArea::GetRandomFreePosition() const {
    std::vector<MergeObjectPosition*> free;
    for (const auto& ref : m_MergeObjectPositions)
        if (MergeObjectPosition* cell = ref.Get(); cell && !cell->HasObject()) free.push_back(cell);
    if (free.empty()) return nullptr;
    // The pick is used directly as an index, so this relies on Range leaving out its upper bound:
    // three free cells give 0, 1 or 2. The empty list has already been turned away above.
    const int pick = engine::Runtime::Get().random().Range(0, static_cast<int>(free.size()));
    return free[static_cast<size_t>(pick)];
}
