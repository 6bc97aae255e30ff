#pragma once

#include <string>
#include <vector>

namespace toytrain::localisation {

/// Composite formats as translators write them: "{0}" takes the first argument, "{0,5}" and
/// "{0,-5}" pad it to five characters, "{{" and "}}" give single braces. A format part after
/// ':' is accepted and ignored, as text arguments have no format.
class CompositeFormatter {
public:
    /// Throws `common::ArgumentError` for a malformed format or an index without argument.
    static std::string Format(const std::string& format, const std::vector<std::string>& arguments);
};

}  // namespace toytrain::localisation
