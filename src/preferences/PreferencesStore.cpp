/*
 * Turns the app's remembered facts into integers in the installed preferences store. Nothing is
 * cached here, so each call goes to whichever store is installed at that moment.
 */
#include "preferences/PreferencesStore.h"

#include <fmt/format.h>

#include "platform/Services.h"
#include "preferences/PreferencesKeys.h"

namespace toytrain::preferences {

namespace {
platform::IPreferencesStore& Store() { return platform::Services::Preferences(); }
}  // namespace

bool PreferencesStore::HasSeenTrainRequired() { return Store().GetInt(PreferencesKeys::SeenTrainRequired, 0) != 0; }

void PreferencesStore::SetHasSeenTrainRequired() { Store().SetInt(PreferencesKeys::SeenTrainRequired, 1); }

bool PreferencesStore::HasSeenTutorial() { return Store().GetInt(PreferencesKeys::SeenTutorial, 0) != 0; }

void PreferencesStore::SetHasSeenTutorial() { Store().SetInt(PreferencesKeys::SeenTutorial, 1); }

bool PreferencesStore::NewProductsAvailable()
{
    // A missing key reads as 0, so a new user gets true; a stored 3 is also below 4, while a
    // stored 4 gives false.
    return Store().GetInt(PreferencesKeys::KnownProductsVersion, 0) < CURRENT_NEW_PRODUCTS_VERSION;
}

void PreferencesStore::OnHasSeenTrainUpdates()
{
    Store().SetInt(PreferencesKeys::KnownProductsVersion, CURRENT_NEW_PRODUCTS_VERSION);
}

bool PreferencesStore::GetDidRecordBefore(SoundTarget soundTarget)
{
    // Both -1 for a missing key and a stored 0 mean not recorded.
    return Store().GetInt(DidRecordBeforeKey(soundTarget), -1) == 1;
}

void PreferencesStore::SetDidRecordBefore(SoundTarget soundTarget, bool value)
{
    Store().SetInt(DidRecordBeforeKey(soundTarget), value ? 1 : 0);
}

std::string PreferencesStore::DidRecordBeforeKey(SoundTarget soundTarget)
{
    // The target's name is part of the stored key, so renaming a target loses its saved flag.
    return fmt::format("DidRecordBefore-{0}", protocol::ToString(soundTarget));
}

}  // namespace toytrain::preferences
