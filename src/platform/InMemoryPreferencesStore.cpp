/*
 * Implements the preferences interface over two maps, one for integers and one for texts. Each
 * setter erases the key from the other map, so a key holds one type at a time.
 */
#include "platform/InMemoryPreferencesStore.h"

namespace toytrain::platform {

bool InMemoryPreferencesStore::HasKey(const std::string& key) const
{
    return _ints.contains(key) || _strings.contains(key);
}

int InMemoryPreferencesStore::GetInt(const std::string& key, int defaultValue) const
{
    // A key that holds a text is not found here, so the default comes back.
    auto found = _ints.find(key);
    return found == _ints.end() ? defaultValue : found->second;
}

void InMemoryPreferencesStore::SetInt(const std::string& key, int value)
{
    _strings.erase(key);
    _ints[key] = value;
}

std::string InMemoryPreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    auto found = _strings.find(key);
    return found == _strings.end() ? defaultValue : found->second;
}

void InMemoryPreferencesStore::SetString(const std::string& key, const std::string& value)
{
    _ints.erase(key);
    _strings[key] = value;
}

}  // namespace toytrain::platform
