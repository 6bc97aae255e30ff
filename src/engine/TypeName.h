#pragma once

#include <string>
#include <typeinfo>

namespace toytrain::engine {

/// The unqualified class name of a type, "AsyncManager" for toytrain::engine::AsyncManager.
std::string UnqualifiedTypeName(const std::type_info& type);

}  // namespace toytrain::engine
