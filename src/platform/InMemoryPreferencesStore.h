/*
 * Declares a preferences store whose values live only as long as the object, with no file or other
 * backing.
 */
#pragma once

#include <map>
#include <string>

#include "platform/IPreferencesStore.h"

namespace toytrain::platform {

/// Preferences kept in memory.
class InMemoryPreferencesStore : public IPreferencesStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;

private:
    // A key is in at most one of these two maps; code that adds a write must keep that true.
    std::map<std::string, int> _ints;
    std::map<std::string, std::string> _strings;
};

}  // namespace toytrain::platform
