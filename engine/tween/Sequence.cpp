/*
 * Builds a sequence through chainable calls that work out a start time and hand the child to the
 * TweenManager by index. Append uses the current duration, Join the last start and Insert the
 * caller's time. When the sequence or child does not resolve, the call changes nothing and still
 * returns the sequence.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    TweenManager* m = Manager();
    TweenRecord* r = Record();
    TweenRecord* child = m ? m->Resolve(tween) : nullptr;
    if (r && child) m->AddToSequence(m_index, tween.m_index, r->duration, true);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenManager* m = Manager();
    TweenRecord* r = Record();
    TweenRecord* child = m ? m->Resolve(tween) : nullptr;
    if (r && child) m->AddToSequence(m_index, tween.m_index, r->lastStart, true);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    TweenManager* m = Manager();
    TweenRecord* child = m ? m->Resolve(tween) : nullptr;
    if (Record() && child) m->AddToSequence(m_index, tween.m_index, seconds, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Manager() goes unchecked, so Record() must be null whenever there is no manager.
    if (Record()) Manager()->AddInterval(m_index, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Record()) Manager()->AddInterval(m_index, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenRecord* r = Record()) InsertCallback(r->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (!Record()) return *this;
    TweenManager* m = Manager();
    // The callback rides on a zero-length tween with no channel, as its completion handler.
    Tween call = m->Create(TweenChannel::None, 0.f);
    call.OnComplete(std::move(fn));
    // A refused tween is killed so it does not linger outside the sequence.
    if (!m->AddToSequence(m_index, call.m_index, seconds, false)) call.Kill();
    return *this;
}

}  // namespace engine
