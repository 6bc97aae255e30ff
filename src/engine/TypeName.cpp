/*
 * Reduces a type's runtime name to its class name by demangling it and cutting off the qualifiers.
 */
#include "engine/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace toytrain::engine {

std::string UnqualifiedTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is used as it is.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Searching backwards from the first '<' ignores qualifiers inside template arguments:
    // a::Box<b::C> gives Box<b::C>.
    const auto template_start = name.find('<');
    const auto last_colon = name.rfind("::", template_start);
    return last_colon == std::string::npos ? name : name.substr(last_colon + 2);
}

}  // namespace toytrain::engine
