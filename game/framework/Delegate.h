#pragma once
// A multicast notification: listeners run synchronously in subscription order, a listener added
// twice runs twice, and listeners may subscribe or unsubscribe while it is being raised.
//
// While raising, removals only mark their entry (a removed listener that has not run yet is
// skipped, so an object torn down by an earlier listener is never called) and additions wait
// until the outermost raise has finished (they first hear the next raise). Nothing moves in
// memory while a listener runs.
#include <cstdint>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/framework/Callback.h"

namespace Vexlo::Tech {

template <class... Args>
class Delegate {
public:
    using Listener = Callback<Args...>;

    void AddListener(Listener listener) { Add(std::move(listener), 0); }

    // Adds a listener that stays subscribed as long as the returned token is kept.
    [[nodiscard]] engine::Subscription Subscribe(Listener listener) {
        if (!listener) return {};
        const uint64_t id = ++m_lastId;
        Add(std::move(listener), id);
        return m_source.Make([this, id] { RemoveSubscription(id); });
    }

    // Removes the latest subscription equal to `listener`; nothing when there is none.
    void RemoveListener(const Listener& listener) {
        if (MarkLast(m_added, listener)) return;
        if (!MarkLast(m_listeners, listener)) return;
        if (m_depth == 0) Compact();
    }

    void RemoveAllListeners() {
        for (auto& e : m_listeners) e.removed = true;
        m_added.clear();
        if (m_depth == 0) Compact();
    }

    // Listeners that have not been removed (pending additions included).
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : m_listeners) n += e.removed ? 0 : 1;
        for (const auto& e : m_added) n += e.removed ? 0 : 1;
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

    void Invoke(Args... args) {
        ++m_depth;
        const size_t n = m_listeners.size();
        for (size_t i = 0; i < n; ++i) {
            if (m_listeners[i].removed) continue;
            m_listeners[i].callback(args...);
        }
        if (--m_depth == 0) {
            Compact();
            for (auto& e : m_added)
                if (!e.removed) m_listeners.push_back(std::move(e));
            m_added.clear();
        }
    }

private:
    struct Entry {
        Listener callback;
        bool removed;
        uint64_t id = 0;  // non-zero: added through Subscribe
    };
    void Add(Listener listener, uint64_t id) {
        if (!listener) return;
        if (m_depth > 0) {
            m_added.push_back({std::move(listener), false, id});
            return;
        }
        m_listeners.push_back({std::move(listener), false, id});
    }
    void RemoveSubscription(uint64_t id) {
        for (auto* list : {&m_added, &m_listeners})
            for (Entry& e : *list)
                if (e.id == id) e.removed = true;
        if (m_depth == 0) Compact();
    }
    static bool MarkLast(std::vector<Entry>& list, const Listener& listener) {
        for (size_t i = list.size(); i-- > 0;) {
            if (!list[i].removed && list[i].callback == listener) {
                list[i].removed = true;
                return true;
            }
        }
        return false;
    }
    void Compact() {
        std::erase_if(m_listeners, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> m_listeners;
    std::vector<Entry> m_added;
    int m_depth = 0;
    uint64_t m_lastId = 0;
    engine::SubscriptionSource m_source;
};

}  // namespace Vexlo::Tech
