/*
 * Asks the manager anew on each call, so a language change shows at the next read.
 */
#include "localisation/LocalizedString.h"

#include "localisation/InternationalizationManager.h"

namespace toytrain::localisation {

std::string LocalizedString::ToString() const { return InternationalizationManager::GetString(_key); }

}  // namespace toytrain::localisation
