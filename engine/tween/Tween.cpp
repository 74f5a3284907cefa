/*
 * Implements the fluent handle as a thin front over records that the TweenManager owns. Every call
 * first turns the handle's index, generation and owner into a live record, and does nothing (or
 * returns zero or false) when there is none. Plain settings are written straight into the record,
 * while changes that touch the manager's own lists or play the tween go through the manager by
 * index. The setters return the handle itself so that calls can be chained.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// A manager with another serial is treated as none, so a handle kept from an earlier runtime
// cannot reach a record of the same index in a new one.
TweenManager* Tween::Manager() const {
    TweenManager* m = TweenManager::Find();
    return (m && m->serial() == m_owner) ? m : nullptr;
}

TweenRecord* Tween::Record() const {
    TweenManager* m = Manager();
    return m ? m->Resolve(*this) : nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        r->overshoot = overshootOrAmplitude;
        r->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) r->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    if (TweenRecord* r = Record()) {
        r->stringId.assign(id);
        r->hasStringId = true;
    }
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenRecord* r = Record()) {
        r->intId = id;
        r->hasIntId = true;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
    if (Record()) Manager()->SetUpdateMode(m_index, mode);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Zero loops plays once, like one; anything below -1 means endless.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        // A child's length must be finite inside its sequence, so SetLoops(-1) on a tween already
        // added stores 1.
        if (r->parent != TWEEN_NONE && r->loops < 0) r->loops = 1;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = Record()) r->relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (Record()) Manager()->ApplyFrom(m_index);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenRecord* r = Record()) {
        r->target.Reset(target);
        // hasTarget separates a tween never given an object from one whose object has since been
        // destroyed; only the second counts as lost.
        r->hasTarget = target != nullptr;
        r->targetKey = static_cast<const void*>(target);
    }
    return *this;
}

Tween& Tween::SetTarget(const void* key) {
    if (TweenRecord* r = Record()) {
        // Drops any earlier object, so its destruction no longer ends the tween.
        r->target.Reset(nullptr);
        r->hasTarget = false;
        r->targetKey = key;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::Pause() {
    if (TweenRecord* r = Record()) r->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (TweenRecord* r = Record()) r->paused = false;
    return *this;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && !r->paused;
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

void Tween::Kill(bool complete) {
    if (Record()) Manager()->KillRecord(m_index, complete);
}

void Tween::Complete() {
    if (Record()) Manager()->CompleteRecord(m_index);
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.f;
    // A 0.5 s loop played 3 times gives 1.5; with loops at -1 the factor is 1 and the result stays
    // 0.5.
    return r->duration * static_cast<float>((includeLoops && r->loops > 0) ? r->loops : 1);
}

float Tween::Elapsed() const {
    const TweenRecord* r = Record();
    return r ? static_cast<float>(r->elapsed) : 0.f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->stepsFired : 0;
}

}  // namespace engine
