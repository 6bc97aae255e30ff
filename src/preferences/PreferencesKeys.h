#pragma once

namespace toytrain::preferences {

/// Names of the persisted preferences.
class PreferencesKeys {
public:
    static constexpr const char* SeenTrainRequired = "preferences.key.seen_train_required";
    static constexpr const char* SeenTutorial = "preferences.key.seen_tutorial";
    static constexpr const char* KnownProductsVersion = "preferences.key.known_products_version";
    /// Named with the others; nothing in the app reads or writes them.
    static constexpr const char* SelectedToyButtonIndex = "preferences.key.selected_toy_button_index";
    static constexpr const char* SelectedSoundSkin = "preferences.key.selected_sound_skin";
};

}  // namespace toytrain::preferences
