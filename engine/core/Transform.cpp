/*
 * Works out world poses from the local poses up the parent chain, and moves objects between
 * parents, sibling places and scenes. The pose setters turn world values into local ones through
 * the parent, then call Touch, which takes a new number from one counter shared by all transforms.
 * The matrix and rotation getters compare the chain's largest number with the one their cached
 * value was made at. Touch also puts a watched transform on a shared list, which TakeNotedChanges
 * copies out and empties.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// The world pose is worked out the same way every time and kept with the chain stamp it was
// worked out at: a cached value is exactly the one a fresh computation would give.
Mat4 Transform::localToWorldMatrix() const {
    const uint64_t stamp = ChainStamp();
    // Stamps start at 1, so a new or recycled cache, whose stamps are 0, misses here.
    if (m_worldCache.matrixStamp == stamp) return m_worldCache.matrix;
    // Read right to left: a point is scaled, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1.f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                 glm::scale(Mat4(1.f), m_localScale);
    const Transform* p = parent();
    m_worldCache.matrix = p ? p->localToWorldMatrix() * local : local;
    m_worldCache.matrixStamp = stamp;
    return m_worldCache.matrix;
}

Mat4 Transform::worldToLocalMatrix() const {
    const uint64_t stamp = ChainStamp();
    if (m_worldCache.inverseStamp != stamp) {
        m_worldCache.inverse = glm::inverse(localToWorldMatrix());
        m_worldCache.inverseStamp = stamp;
    }
    return m_worldCache.inverse;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    // The own position lies in the parent's space, so the parent's matrix alone places it; own
    // rotation and scale play no part.
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vec3& pos) {
    const Transform* p = parent();
    m_localPosition = p ? p->InverseTransformPoint(pos) : pos;
    Touch();
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    if (!p) return m_localRotation;
    const uint64_t stamp = ChainStamp();
    if (m_worldCache.rotationStamp != stamp) {
        // Normalising at each level keeps rounding errors from building up down a deep chain.
        m_worldCache.rotation = glm::normalize(p->rotation() * m_localRotation);
        m_worldCache.rotationStamp = stamp;
    }
    return m_worldCache.rotation;
}

void Transform::SetRotation(const Quat& q) {
    const Transform* p = parent();
    // Undoes rotation(): that gives parent * local, so local is inverse(parent) * q.
    m_localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
    Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * m_localScale : m_localScale;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.f));
}

Vec3 Transform::TransformVector(const Vec3& v) const {
    return Vec3(localToWorldMatrix() * Vec4(v, 0.f));
}

Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    return Vec3(worldToLocalMatrix() * Vec4(v, 0.f));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat r = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // The turn on the right acts in the object's own axes; on the left, as in the other
        // branch, it acts in world axes.
        m_localRotation = glm::normalize(m_localRotation * r);
        Touch();
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat r = AngleAxis(degrees, axis);
    // Turns the offset from the point, not the position itself: 180 degrees about the y axis
    // through (1,0,0) takes (3,0,0) to (-1,0,0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 dir = worldPoint - position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation stays as it
    // is.
    if (SqrMagnitude(dir) < 1e-10f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Translate(const Vec3& delta, Space space) {
    // Self turns delta by the rotation only, so the object's scale does not stretch the distance.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target == self->parent() && (target || self->scene())) return;
    // The walk starts at the target itself, so parenting an object to itself is refused too. A
    // cycle would make every walk up the chain endless.
    for (GameObject* g = target; g; g = g->parent()) {
        if (g == self) {
            Log::Warn("cannot parent ", self->name, " under its own descendant");
            return;
        }
    }
    // The world pose and active state must be read before Detach, while the old parent chain still
    // defines them.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = self->activeInHierarchy();
    Scene* oldScene = self->scene();

    std::unique_ptr<GameObject> owned = self->Detach();
    if (!owned) {
        Log::Error("SetParent: ", self->name, " is not in a scene");
        return;
    }
    if (target) {
        self->LinkParent(target);
        self->SetSceneRecursive(target->scene());
        target->m_children.push_back(std::move(owned));
    } else {
        Scene* scene = oldScene ? oldScene : Runtime::Get().activeScene();
        self->SetSceneRecursive(scene);
        scene->m_roots.push_back(std::move(owned));
    }

    // Changing parents need not change the chain's largest stamp: with own stamp 9, old parent 4
    // and new parent 6 it stays 9, and the old cached matrix would pass as current. A new stamp
    // rules that out.
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. An axis the
        // parent flattens to 0 gets 0 instead of a division by zero.
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.f);
        m_localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                            ps.z != 0 ? worldScale.z / ps.z : 0.f);
        Touch();
    }

    // Done last, so activation or deactivation starts with the final parent and pose in place.
    // Objects still being built are left alone.
    const bool nowActive = self->activeInHierarchy();
    if (self->m_building || wasActive == nowActive) return;
    if (nowActive) {
        Runtime::Get().ActivateTree(self);
    } else {
        Runtime::Get().DeactivateTree(self);
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[static_cast<size_t>(index)]->transform();
}

// For "a/b" the first pass looks for "a" among the children, the second for "b" below it. Only the
// first child of a matching name is followed, so a later namesake holding "b" is not tried.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject()->children())
            if (child->name == part) {
                next = child->transform();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

static std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* g) {
    if (g->parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g->parent()->children());
    if (g->scene()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g->scene()->roots());
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(gameObject());
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(gameObject());
    if (!list) return;
    const int from = GetSiblingIndex();
    // The index counts places after the removal: moving A to 2 in A, B, C leaves B, C, then gives
    // B, C, A. Ownership is moved out first, so erase drops an empty slot and not the object.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    gameObject()->NoteShapeChange();
    auto owned = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to become the last place.
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

namespace {
// Made before main and kept for the whole run (transforms that outlive a runtime may still leave
// it), with room for the changes of a busy frame: noting never allocates in a frame.
std::vector<Transform*>* const g_notedChanges = [] {
    auto* list = new std::vector<Transform*>();
    list->reserve(256);
    return list;
}();

std::vector<Transform*>& NotedChanges() {
    return *g_notedChanges;
}
}  // namespace

Transform::~Transform() {
    // A noted transform must leave the list, or the next take would hand out a dangling pointer.
    // Lists already taken are not corrected.
    if (!m_noted) return;
    std::vector<Transform*>& noted = NotedChanges();
    noted.erase(std::find(noted.begin(), noted.end(), this));
}

void Transform::NoteChange() {
    m_noted = true;
    NotedChanges().push_back(this);
}

void Transform::TakeNotedChanges(std::vector<Transform*>& out) {
    std::vector<Transform*>& noted = NotedChanges();
    // Copying instead of swapping leaves the shared list its reserved room.
    out.assign(noted.begin(), noted.end());
    noted.clear();
    // With the flag cleared, the next change is noted again.
    for (Transform* t : out) t->m_noted = false;
    ++s_takes;
}

uint64_t Transform::ChainStamp() const {
    uint64_t stamp = m_changeStamp;
    for (const Transform* p = m_parent; p; p = p->m_parent) stamp = std::max(stamp, p->m_changeStamp);
    return stamp;
}

uint64_t Transform::ActiveChainStamp() const { return ActiveChainStamp(NewChainPass()); }

uint64_t Transform::ActiveChainStamp(uint64_t pass) const {
    // The answer 0 is kept as well, so an inactive parent is also worked out once per pass.
    if (m_chainPass == pass) return m_passStamp;
    uint64_t stamp = 0;
    if (gameObject()->activeSelf()) {
        if (!m_parent)
            stamp = m_changeStamp;
        else if (const uint64_t above = m_parent->ActiveChainStamp(pass))
            stamp = std::max(m_changeStamp, above);
    }
    m_chainPass = pass;
    m_passStamp = stamp;
    return stamp;
}

void Transform::Fields(FieldVisitor&) {}

}  // namespace engine
