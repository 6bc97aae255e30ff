#pragma once

#include <exception>

#include "common/Log.h"

namespace toytrain::common {

/// Where the view's input enters C++: every invokable input of a QObject component runs its work
/// through here. An error of a handler is logged and goes no further, so that it never reaches a
/// Qt meta-call and the component stays usable. Returns false when the handler failed.
template <typename Handler>
bool RunInputHandler(Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        Log::Exception(std::current_exception());
        return false;
    }
}

}  // namespace toytrain::common
