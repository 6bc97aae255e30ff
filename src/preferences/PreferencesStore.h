#pragma once

#include <string>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::preferences {

/// The app's persisted facts, read and written at once through the platform preferences.
class PreferencesStore {
public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    /// Users whose known products version is below this are shown the new-products notice.
    static constexpr int CURRENT_NEW_PRODUCTS_VERSION = 4;

    static bool HasSeenTrainRequired();
    static void SetHasSeenTrainRequired();

    static bool HasSeenTutorial();
    static void SetHasSeenTutorial();

    static bool NewProductsAvailable();
    /// Records the current products version as known.
    static void OnHasSeenTrainUpdates();

    /// True only when 1 is stored for the target; a missing key reads as not recorded.
    static bool GetDidRecordBefore(SoundTarget soundTarget);
    static void SetDidRecordBefore(SoundTarget soundTarget, bool value);

    /// "DidRecordBefore-Horn"; a target without a name gives its number.
    static std::string DidRecordBeforeKey(SoundTarget soundTarget);
};

}  // namespace toytrain::preferences
