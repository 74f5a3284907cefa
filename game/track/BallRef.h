#pragma once
// A weak handle to a racer ball: empty once the ball's object is gone, like engine::Ref. Balls
// are components; a ball that is not an engine object is held as it is.
#include <memory>

#include "engine/core/Object.h"
#include "game/track/IBall.h"

class BallRef {
public:
    BallRef() = default;
    BallRef(IBall* ball) { Reset(ball); }  // NOLINT: reads like Ref<T>

    void Reset(IBall* ball) {
        m_ball = ball;
        auto* object = dynamic_cast<engine::Object*>(ball);
        m_block = object ? object->Block() : nullptr;
        m_tracked = object != nullptr;
    }
    IBall* Get() const {
        if (m_tracked && !(m_block && m_block->object)) return nullptr;
        return m_ball;
    }
    IBall* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    IBall* m_ball = nullptr;
    std::shared_ptr<engine::ControlBlock> m_block;
    bool m_tracked = false;
};
