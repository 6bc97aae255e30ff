#include "localisation/LocalizedStrings.h"

namespace toytrain::localisation {

// Each group opens a block whose `Group` names it; a nested group's block shadows the outer name.
#define TOYTRAIN_LIST_GROUP(name) \
    {                             \
        using Parent = Group;     \
        using Group = Parent::name;
#define TOYTRAIN_LIST_END() }
#define TOYTRAIN_LIST_TEXT(field, key) all.push_back(&Group::field);
#define TOYTRAIN_LIST_TEXTS(field, ...) \
    for (const auto& text : Group::field) all.push_back(&text);

std::vector<const LocalizedString*> LocalizedStrings::All()
{
    using Group = LocalizedStrings;
    std::vector<const LocalizedString*> all;
    TOYTRAIN_LOCALIZED_STRINGS(TOYTRAIN_LIST_GROUP, TOYTRAIN_LIST_END, TOYTRAIN_LIST_TEXT, TOYTRAIN_LIST_TEXTS)
    return all;
}

#undef TOYTRAIN_LIST_GROUP
#undef TOYTRAIN_LIST_END
#undef TOYTRAIN_LIST_TEXT
#undef TOYTRAIN_LIST_TEXTS

}  // namespace toytrain::localisation
