#pragma once

#include <exception>

#include "common/Log.h"

namespace toytrain::soundselection {

/// Where the view's input enters C++: an error of a handler is logged and goes no further, so
/// that it never reaches the view and the component stays usable. Returns false when the
/// handler failed.
template <typename Handler>
bool RunInputHandler(Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        common::Log::Exception(error);
        return false;
    }
}

}  // namespace toytrain::soundselection
