/*
 * Creates the listeners, whose constructors are private, handing each new object straight to a
 * RefPtr. Only the custom listener gets its callback here; touch and keyboard handlers are
 * assigned to public fields afterwards.
 */
#include "engine/events/EventListener.h"

namespace engine {

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName,
                                                        std::function<void(EventCustom*)> callback)
{
    return RefPtr<EventListenerCustom>(new EventListenerCustom(eventName, std::move(callback)));
}

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create()
{
    return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create()
{
    return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
}

}  // namespace engine
