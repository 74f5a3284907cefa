#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/UIChanges.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
public:
    bool HasFrameHooks() const override { return false; }
    // World pose.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    // Product of the scales up the hierarchy (ignores skew).
    Vec3 lossyScale() const;

    // Local pose.
    const Vec3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vec3& p) {
        m_localPosition = p;
        Touch();
    }
    const Quat& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quat& q) {
        m_localRotation = glm::normalize(q);
        Touch();
    }
    Vec3 localEulerAngles() const { return QuatToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vec3& e) {
        m_localRotation = EulerToQuat(e);
        Touch();
    }
    const Vec3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vec3& s) {
        m_localScale = s;
        Touch();
    }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const;
    Vec3 InverseTransformVector(const Vec3& v) const;

    // Turns by Euler degrees in own axes (Self) or world axes.
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    // Turns about a world axis through a world point.
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));
    void Translate(const Vec3& delta, Space space = Space::Self);

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // Re-parents (null: to the scene root). Keeps the world pose when worldPositionStays.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Direct child by name, or a slash path "a/b/c"; null when missing.
    Transform* Find(const std::string& nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;

    void Fields(FieldVisitor& f) override;

    // Grows whenever this transform's local pose or its parent changes. ChainStamp() is the
    // largest stamp up to the root, so a world pose cached with it is stale exactly when it grew.
    uint64_t changeStamp() const { return m_changeStamp; }
    // A UI object's Transform (its RectTransform says so): its changes count in UIChangeCount().
    void SetCountsForUI() { m_countsForUi = true; }
    uint64_t ChainStamp() const;
    // ChainStamp() while this object and every parent are active; 0 (never a stamp) when one is
    // not. One walk for both, for code that asks them of many objects each frame.
    uint64_t ActiveChainStamp() const;
    // The same for many objects at once: within one pass (a number from NewChainPass(), with no
    // transform changing meanwhile) each transform of the chains asked about is read once, so
    // objects sharing parents do not walk them again.
    static uint64_t NewChainPass() { return ++s_lastChainPass; }
    uint64_t ActiveChainStamp(uint64_t pass) const;

    // Change notes for a reader that keeps copies of world poses (the physics world). A watched
    // transform (one a registered collider hangs at or below) is noted at its first change after
    // the notes were last taken, so that the reader visits only what changed since.
    void WatchChanges() { m_watched = true; }
    bool watchesChanges() const { return m_watched; }
    // The reader's own mark that this object holds something it reads (it may be stale).
    void MarkHoldsWatched() { m_holdsWatched = true; }
    bool holdsWatched() const { return m_holdsWatched; }
    // The watched transforms changed since the last take, each once; `out` is overwritten.
    static void TakeNotedChanges(std::vector<Transform*>& out);
    // How many takes there were: a reader whose own take is not the latest lost notes to another.
    static uint64_t NotedChangeTakes() { return s_takes; }

    ~Transform() override;
    bool Recyclable() const override { return true; }
    void Recycle() override { m_worldCache = WorldCache{}; }

private:
    friend class GameObject;
    friend class TemplatePool;
    // The local pose exactly as given (no normalising), for a pooled object's new life.
    void RestoreLocalPose(const Vec3& p, const Quat& q, const Vec3& s) {
        m_localPosition = p;
        m_localRotation = q;
        m_localScale = s;
        Touch();
    }
    void Touch() {
        m_changeStamp = ++s_lastStamp;
        if (m_countsForUi) NoteUIChange(gameObject());
        NoteIfWatched();
    }
    // Also for a change that moves nothing but matters to the reader (the object's layer).
    void NoteIfWatched() {
        if (m_watched && !m_noted) NoteChange();
    }
    void NoteChange();
    // The parent object's transform, kept beside the object's own parent link.
    Transform* m_parent = nullptr;
    static inline uint64_t s_lastStamp = 0;
    static inline uint64_t s_lastChainPass = 0;
    static inline uint64_t s_takes = 0;
    mutable uint64_t m_chainPass = 0;  // the pass m_passStamp was worked out in
    mutable uint64_t m_passStamp = 0;
    uint64_t m_changeStamp = ++s_lastStamp;
    bool m_countsForUi = false;
    bool m_watched = false;
    bool m_holdsWatched = false;
    bool m_noted = false;  // in the change notes until the next take
    Vec3 m_localPosition{0.f};
    Quat m_localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 m_localScale{1.f};
    // World pose worked out at a chain stamp (0: never).
    struct WorldCache {
        uint64_t matrixStamp = 0;
        uint64_t rotationStamp = 0;
        uint64_t inverseStamp = 0;
        Mat4 matrix{1.f};
        Mat4 inverse{1.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    mutable WorldCache m_worldCache;
};

}  // namespace engine
