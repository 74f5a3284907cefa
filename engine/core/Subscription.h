#pragma once
// A subscription that ends itself: dropping the token (or calling Reset) removes the listener it
// stands for, so a listener never has to mirror each subscribe with an unsubscribe by hand. A
// token outliving what it listens to does nothing when dropped: each notifier keeps a
// SubscriptionSource, whose end the tokens it handed out can see.
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<const void> source, std::function<void()> cancel)
        : m_source(std::move(source)), m_cancel(std::move(cancel)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept
        : m_source(std::move(o.m_source)), m_cancel(std::exchange(o.m_cancel, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_source = std::move(o.m_source);
            m_cancel = std::exchange(o.m_cancel, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Removes the listener now (nothing when it is gone already or its notifier has ended).
    void Reset() {
        std::function<void()> cancel = std::exchange(m_cancel, nullptr);
        if (cancel && !m_source.expired()) cancel();
        m_source.reset();
    }
    // True while the listener is subscribed and its notifier alive.
    bool Active() const { return m_cancel && !m_source.expired(); }

private:
    std::weak_ptr<const void> m_source;
    std::function<void()> m_cancel;
};

// Kept by a notifier: hands out tokens that are safe to drop after the notifier is gone. A copy
// or a move starts a source of its own (tokens stay with the notifier that made them).
class SubscriptionSource {
public:
    SubscriptionSource() = default;
    SubscriptionSource(const SubscriptionSource&) {}
    SubscriptionSource& operator=(const SubscriptionSource&) { return *this; }

    // A token that runs `cancel` when dropped while this source lives.
    Subscription Make(std::function<void()> cancel) const {
        if (!m_alive) m_alive = std::make_shared<char>(0);
        return Subscription(m_alive, std::move(cancel));
    }

private:
    mutable std::shared_ptr<const void> m_alive;
};

}  // namespace engine
