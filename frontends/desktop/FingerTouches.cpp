/*
 * Translates SDL finger events into touch calls on the engine's dispatcher, with a map from each
 * finger to its touch id as the only state. A touch begins when a finger lands inside the window
 * and ends by lifting, leaving the window or cancelAll. Events of fingers not in the map are
 * swallowed.
 */
#include "frontends/desktop/FingerTouches.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace desktop {

bool FingerTouches::handle(const SDL_Event& event, int outputWidth, int outputHeight, ToDesign toDesign, void* context)
{
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) return false;
    const SDL_TouchFingerEvent& f = event.tfinger;
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    const engine::Vector2 at =
        toDesign(f.x * static_cast<float>(outputWidth), f.y * static_cast<float>(outputHeight), context);
    // The right and bottom edges are exclusive: x = 1.0 on a 1280-pixel output would be pixel
    // 1280, one past the last.
    const bool inside = f.x >= 0.0f && f.y >= 0.0f && f.x < 1.0f && f.y < 1.0f;
    const Finger finger{f.touchId, f.fingerId};
    auto known = _fingers.find(finger);
    switch (event.type) {
        case SDL_FINGERDOWN: {
            // A repeated press of a known finger, or one that starts outside, sends nothing but
            // still counts as handled.
            if (known != _fingers.end() || !inside) break;
            // With ids 1 and 3 in use, the search stops at 2.
            int id = _firstId;
            while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& e) { return e.second == id; })) ++id;
            _fingers.emplace(finger, id);
            events.handleTouchBegan(id, at);
            break;
        }
        case SDL_FINGERMOTION:
            if (known == _fingers.end()) break;
            if (!inside) {
                // A finger sliding off the window ends its touch, cancelled.
                const int id = known->second;
                _fingers.erase(known);
                events.handleTouchCancelled(id, at);
            } else {
                events.handleTouchMoved(known->second, at);
            }
            break;
        case SDL_FINGERUP: {
            if (known == _fingers.end()) break;
            const int id = known->second;
            _fingers.erase(known);
            events.handleTouchEnded(id, at);
            break;
        }
        default: break;
    }
    return true;
}

void FingerTouches::cancelAll()
{
    // The fingers are moved out before any event is sent, so a handler that calls back into this
    // object finds it empty and cannot disturb the loop.
    const std::map<Finger, int> fingers = std::move(_fingers);
    _fingers.clear();
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    for (const auto& [finger, id] : fingers) events.handleTouchCancelled(id, engine::Vector2());
}

}  // namespace desktop
