/*
 * Turns SDL events, script entries and direct pointer reports into one queue of raw events, and
 * once a frame replays that queue onto the list of fingers and tells the listeners. HandleEvent
 * and the Pointer calls only append to m_raw, so no finger changes until Input runs. Input drops
 * fingers lifted last frame, adds the script entries now due, lets ProcessRaw apply the queue,
 * then dispatches downs, updates and ups in that order. m_fingers and m_slots are parallel, so an
 * insertion or erasure in one must be matched at the same position in the other.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Entry times are compared with game time, not with the moment of this call, so entries already
// past all come due in the next Input.
void InputSystem::SetScript(InputScript script) {
    m_script = std::move(script);
    m_scriptNext = 0;
}

// Sizes are held at 1 or more because coordinate conversions divide by them.
void InputSystem::SetScreenSize(int width, int height, int windowWidth, int windowHeight) {
    m_screen.width = std::max(1, width);
    m_screen.height = std::max(1, height);
    m_windowSize = windowWidth > 0 && windowHeight > 0 ? Vec2(windowWidth, windowHeight) : m_screen.size();
}

void InputSystem::PointerDown(int64_t source, const Vec2& p) {
    m_raw.push_back({RawEvent::Type::Down, source, p, 0});
}
void InputSystem::PointerMove(int64_t source, const Vec2& p) {
    m_raw.push_back({RawEvent::Type::Move, source, p, 0});
}
void InputSystem::PointerUp(int64_t source) {
    // The position is a filler: ProcessRaw ignores it for an Up, and the finger keeps its last
    // place.
    m_raw.push_back({RawEvent::Type::Up, source, Vec2(0.f), 0});
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    const Vec2 reference = Screen::referenceSize();
    switch (e.type) {
        case SDL_FINGERDOWN:
            // SDL gives touches as fractions of the window, so (0.5, 0.25) becomes (360, 320) in
            // reference pixels.
            PointerDown(static_cast<int64_t>(e.tfinger.fingerId), Vec2(e.tfinger.x, e.tfinger.y) * reference);
            break;
        case SDL_FINGERMOTION:
            PointerMove(static_cast<int64_t>(e.tfinger.fingerId), Vec2(e.tfinger.x, e.tfinger.y) * reference);
            break;
        case SDL_FINGERUP:
            PointerUp(static_cast<int64_t>(e.tfinger.fingerId));
            break;
        // SDL also reports touches as mouse events; those are already fingers.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                // Motion counts only while this is set, so hovering makes no finger, and a release
                // without a press seen here is dropped.
                m_mouseHeld = true;
                // A click at (400, 300) in an 800x600 window becomes (360, 640).
                PointerDown(MOUSE_SOURCE, Vec2(e.button.x, e.button.y) / m_windowSize * reference);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseHeld && e.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove(MOUSE_SOURCE, Vec2(e.motion.x, e.motion.y) / m_windowSize * reference);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && m_mouseHeld) {
                m_mouseHeld = false;
                PointerUp(MOUSE_SOURCE);
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is skipped, so a held key counts as one press.
            if (!e.key.repeat) m_pendingKeys.push_back(e.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                m_windowSize = Vec2(std::max(1, e.window.data1), std::max(1, e.window.data2));
                // The drawable size may differ on high-density displays; the runner corrects it.
                if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                    int pw = 0, ph = 0;
                    SDL_GL_GetDrawableSize(w, &pw, &ph);
                    if (pw > 0 && ph > 0) {
                        m_screen.width = pw;
                        m_screen.height = ph;
                        // Leaves the whole switch; the fallback below is for a window that isn't
                        // found or reports an empty drawable.
                        break;
                    }
                }
                m_screen.width = static_cast<int>(m_windowSize.x);
                m_screen.height = static_cast<int>(m_windowSize.y);
            }
            break;
        default:
            break;
    }
}

bool InputSystem::KeyPressedThisFrame(int32_t key) const {
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

// Searches by index because it need not match the position in the list: once finger 0 is gone,
// finger 1 sits at position 0. The pointer is into m_fingers, so don't keep it past the next
// Input.
const Finger* InputSystem::FindFinger(int index) const {
    for (const Finger& f : m_fingers)
        if (f.index == index) return &f;
    return nullptr;
}

Finger* InputSystem::FingerOf(int64_t source) {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].source == source) return &m_fingers[i];
    return nullptr;
}

// Without a running Runtime or a UISystem no point counts as over the interface.
bool InputSystem::OverGui(const Vec2& p) const {
    Runtime* rt = Runtime::Current();
    UISystem* ui = rt ? rt->GetSubsystem<UISystem>() : nullptr;
    return ui && ui->IsPointerOverUI(p);
}

void InputSystem::FeedScript(double now, uint64_t frame) {
    const auto& entries = m_script.entries();
    // The loop stops at the first entry not yet due, which relies on entries being in time order;
    // a long frame may take several. The small tolerance keeps rounding in the clock from delaying
    // an entry by a frame.
    while (m_scriptNext < entries.size() && entries[m_scriptNext].time <= now + 1e-9) {
        const InputScript::Entry& e = entries[m_scriptNext++];
        switch (e.kind) {
            case InputScript::Kind::Down:
                PointerDown(SCRIPT_SOURCE, e.position);
                break;
            case InputScript::Kind::Move:
                PointerMove(SCRIPT_SOURCE, e.position);
                break;
            case InputScript::Kind::Up:
                PointerUp(SCRIPT_SOURCE);
                break;
            case InputScript::Kind::Tap:
                // Lifted on the next frame, so the press is seen down, once updated, then up.
                PointerDown(SCRIPT_SOURCE, e.position);
                // In frame 10 this is marked 11, so ProcessRaw holds it back, along with whatever
                // is queued behind it.
                m_raw.push_back({RawEvent::Type::Up, SCRIPT_SOURCE, e.position, frame + 1});
                break;
        }
    }
}

// Applies events in order until one has to wait. That one and all behind it, whatever their
// source, move to m_deferred, so order is kept across frames.
void InputSystem::ProcessRaw(uint64_t frame) {
    // Events held back from earlier frames come first, in the order they arrived.
    if (!m_deferred.empty()) {
        m_raw.insert(m_raw.begin(), m_deferred.begin(), m_deferred.end());
        m_deferred.clear();
    }
    size_t i = 0;
    for (; i < m_raw.size(); ++i) {
        const RawEvent& e = m_raw[i];
        if (e.notBeforeFrame > frame) break;
        Finger* f = FingerOf(e.source);
        // A source lifted this frame goes down again next frame, so each finger is reported whole.
        if (f && f->up) break;
        if (e.type == RawEvent::Type::Down) {
            if (f) {
                // A second Down from a source already held only moves its finger; index, start
                // position and age stay.
                f->screenPosition = e.position;
                continue;
            }
            // Takes the lowest free index: with 0 and 2 in use the new finger is 1. A finger
            // lifted this frame still occupies its index.
            int index = 0;
            while (FindFinger(index)) ++index;
            Finger n;
            n.index = index;
            n.screenPosition = n.startScreenPosition = n.lastScreenPosition = e.position;
            n.down = true;
            // Decided once, at the press; sliding on or off the interface later doesn't change it.
            n.startedOverGui = OverGui(e.position);
            m_fingers.push_back(n);
            m_slots.push_back({e.source, index});
            m_pressedThisFrame = true;
        } else if (e.type == RawEvent::Type::Move) {
            if (f) f->screenPosition = e.position;
        } else if (f) {
            // The finger stays listed so the up handlers can see it; the next Input erases it.
            f->up = true;
            // Age grows only at the start of Input, so a finger pressed and lifted within one
            // frame has age 0.
            f->isTap = f->age <= m_tapMaxSeconds && f->TotalDistance() <= m_tapMaxDistance;
        }
    }
    m_deferred.assign(m_raw.begin() + static_cast<std::ptrdiff_t>(i), m_raw.end());
    m_raw.clear();
}

void InputSystem::Input() {
    Runtime* rt = Runtime::Current();
    const double now = rt ? rt->time().time : 0.0;
    const float realDt = rt ? rt->time().unscaledDeltaTime : 0.f;
    const uint64_t frame = rt ? rt->time().frameCount : 0;

    // Fingers lifted last frame are gone; the rest age and remember where they were.
    for (size_t i = m_fingers.size(); i-- > 0;) {
        // Walking from the back keeps the positions still to be visited valid after an erase.
        if (m_fingers[i].up) {
            m_fingers.erase(m_fingers.begin() + static_cast<std::ptrdiff_t>(i));
            m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Finger& f : m_fingers) {
        // Must come before ProcessRaw moves the finger, or the delta below would be zero.
        f.lastScreenPosition = f.screenPosition;
        f.down = false;
        f.age += realDt;
    }
    m_pressedThisFrame = false;
    // Keys reported since the last Input become this frame's keys, and last frame's are dropped.
    m_keys.swap(m_pendingKeys);
    m_pendingKeys.clear();

    // Fed before ProcessRaw so due entries act this frame, behind real events already queued.
    FeedScript(now, frame);
    ProcessRaw(frame);
    for (Finger& f : m_fingers) f.delta = f.screenPosition - f.lastScreenPosition;

    // A handler's own pointer reports are only queued (they join next frame), so the list holds still.
    for (const Finger& f : m_fingers)
        if (f.down) Dispatch(m_onDown, f);
    // A finger pressed and lifted in the same frame gets down and up but no update.
    for (const Finger& f : m_fingers)
        if (!f.up) Dispatch(m_onUpdate, f);
    for (const Finger& f : m_fingers)
        if (f.up) Dispatch(m_onUp, f);
}

InputSystem::ListenerId InputSystem::Add(std::vector<Listener>& list, FingerHandler handler) {
    const ListenerId id = m_nextListener++;
    // Appending during a dispatch could reallocate the list whose handler is running, so the
    // listener waits in m_pendingAdds.
    if (m_dispatching > 0) {
        m_pendingAdds.push_back({&list, {id, std::move(handler)}});
    } else {
        list.push_back({id, std::move(handler)});
    }
    return id;
}

void InputSystem::RemoveListener(ListenerId id) {
    for (auto* list : {&m_onDown, &m_onUpdate, &m_onUp}) {
        for (Listener& l : *list) {
            if (l.id != id) continue;
            // Id 0 marks a removed listener, which Dispatch skips at once. During a dispatch its
            // handler is kept, since it may be the one running.
            l.id = 0;
            if (m_dispatching == 0) {
                l.handler = nullptr;
            } else {
                m_removedWhileDispatching = true;
            }
        }
    }
    std::erase_if(m_pendingAdds, [id](const PendingAdd& p) { return p.listener.id == id; });
    if (m_dispatching == 0)
        for (auto* list : {&m_onDown, &m_onUpdate, &m_onUp})
            std::erase_if(*list, [](const Listener& l) { return l.id == 0; });
}

void InputSystem::Dispatch(std::vector<Listener>& list, const Finger& finger) {
    ++m_dispatching;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (list[i].id != 0) list[i].handler(finger);
    --m_dispatching;
    // Only the outermost dispatch tidies up, because an outer loop may still be walking these
    // lists by position.
    if (m_dispatching > 0) return;
    if (m_removedWhileDispatching) {
        m_removedWhileDispatching = false;
        for (auto* l : {&m_onDown, &m_onUpdate, &m_onUp})
            std::erase_if(*l, [](const Listener& x) { return x.id == 0; });
    }
    // Joins after one finger's call, so a listener added during the first finger's down already
    // hears the second finger's.
    for (PendingAdd& p : m_pendingAdds) p.list->push_back(std::move(p.listener));
    m_pendingAdds.clear();
}

}  // namespace engine
