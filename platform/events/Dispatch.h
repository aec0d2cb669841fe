// The dispatch boundary of every event handler.
//
// A handler that raises an error ends there: the error is shown by the
// central error display and whatever caused the event (a user's keystroke,
// a program write of a field) carries on as if nothing had happened.
#pragma once

#include <exception>
#include <utility>

namespace kassando::platform {

// Shows an error that escaped a handler. Defined in ErrorDisplay.cpp.
void handleEscapedError(std::exception_ptr error) noexcept;

template <typename Handler> void guard(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        handleEscapedError(std::current_exception());
    }
}

} // namespace kassando::platform

namespace kassando::platform {

// A slot that runs a handler method of obj behind the dispatch boundary.
template <typename Object> auto guarded(Object *obj, void (Object::*handler)())
{
    return [obj, handler] { guard([obj, handler] { (obj->*handler)(); }); };
}

} // namespace kassando::platform
