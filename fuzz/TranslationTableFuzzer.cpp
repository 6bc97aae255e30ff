// The translation table as the app imports it, with any layout and any saved language, then
// every lookup the screens make: the language in use, every key's text and every text used as a
// composite format. Whatever the table holds, the import logs and skips what it cannot read and
// every lookup answers; a saved language the table has is the one in use. Anything else (a
// crash, a read out of bounds, an exception) is a finding.
//
// Input: a layout byte (bit 0: rows end at carriage returns; bits 1-3: the key column; bits
// 4-6: the first language column), a length byte n and n bytes of saved language (none when n
// is 255), then the table's text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/Log.h"
#include "localisation/InternationalizationManager.h"
#include "platform/HeadlessDevice.h"
#include "platform/InMemoryPreferencesStore.h"
#include "platform/Services.h"

using namespace toytrain;
using localisation::InternationalizationManager;

namespace {
void Check(bool holds)
{
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = [] {
        common::Log::SetSink([](common::LogLevel, const std::string&) {});
        platform::Services::SetDevice(std::make_shared<platform::HeadlessDevice>());
        return true;
    }();
    (void)installed;
    if (size < 2) return 0;
    const std::uint8_t layout = data[0];
    const std::size_t savedLength = data[1];
    std::size_t at = 2;
    auto preferences = std::make_shared<platform::InMemoryPreferencesStore>();
    if (savedLength != 255) {
        const std::size_t length = std::min(savedLength, size - at);
        preferences->SetString(InternationalizationManager::SavedLanguageKey,
                               std::string(reinterpret_cast<const char*>(data + at), length));
        at += length;
    }
    platform::Services::SetPreferences(preferences);

    InternationalizationManager::ClearCache();
    InternationalizationManager::ForgetLanguage();
    const std::string table(reinterpret_cast<const char*>(data + at), size - at);
    InternationalizationManager::Import(table, (layout & 1) != 0, (layout >> 1) & 7, (layout >> 4) & 7);

    const std::string language = InternationalizationManager::Language();
    const auto& languages = InternationalizationManager::Languages();
    const auto known = [&](const std::string& code) {
        return std::find(languages.begin(), languages.end(), code) != languages.end();
    };
    // A saved language the table has is the one spoken; the traditional script falls back to the
    // simplified one.
    const auto saved = InternationalizationManager::SavedLanguage();
    if (saved && !saved->empty() && known(*saved)) Check(language == *saved);
    if (saved && *saved == "zh-Hant" && !known("zh-Hant") && known("zh-Hans")) Check(language == "zh-Hans");
    Check(InternationalizationManager::Language() == language);
    const std::vector<std::string> arguments = {"1", "{0}", "", "zwei"};
    auto keys = InternationalizationManager::GetAllKeys();
    keys.push_back("no such key");
    for (const auto& key : keys) {
        InternationalizationManager::GetString(key);
        InternationalizationManager::GetStringFormat(key, arguments);
        InternationalizationManager::GetStringFormat(key, {});
    }
    return 0;
}
