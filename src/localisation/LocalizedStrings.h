/*
 * Turns one macro list of text keys into nested structs of constant LocalizedString objects, so
 * that code names a text by screen and field instead of by a string. The list takes four macros as
 * parameters: here they expand to declarations, and in LocalizedStrings::All to code that collects
 * a pointer to each object. A new key therefore needs just one new line in the list. That line
 * must end in a backslash, and a remark inside the list must be a block comment, since a line
 * comment would swallow the rest of the joined lines. The objects hold keys only; the text is
 * fetched when one is read.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "localisation/LocalizedString.h"

/// The app's fixed catalogue of text keys, grouped by the screen that shows them, written once:
/// GROUP(name) opens a group and END() closes it, TEXT(field, key) is one key and
/// TEXTS(field, keys...) an array of keys. The declarations and `LocalizedStrings::All` are both
/// expanded from it, so neither can miss a key the other has.
#define TOYTRAIN_LOCALIZED_STRINGS(GROUP, END, TEXT, TEXTS)                                              \
    GROUP(PermissionsScreen)                                                                             \
    TEXT(Headline, "text_firstStartPopup_permissions_headline")                                         \
    TEXT(FallbackContent, "text_firstStartPopup_permissions_content")                                   \
    TEXT(IosContent, "text_firstStartPopup_permissionsIos_content")                                     \
    TEXT(AndroidContent, "text_firstStartPopup_permissionsAndroid_content")                             \
    END()                                                                                                \
    GROUP(ProductInfoOverlayScreen)                                                                      \
    TEXT(Headline, "text_firstStartPopup_productInfo_headline")                                         \
    TEXT(Content, "text_firstStartPopup_productInfo_content")                                           \
    END()                                                                                                \
    GROUP(ParentalCheckOverlayScreen)                                                                    \
    TEXT(Headline, "text_homePopup_parentalCheck_headline")                                             \
    TEXT(Content, "text_homePopup_parentalCheck_content")                                               \
    END()                                                                                                \
    GROUP(ProductInfoDetailsOverlayScreen)                                                               \
    TEXT(Headline, "text_homePopup_detailedProductInfo_headline")                                       \
    TEXT(Content, "text_homePopup_detailedProductInfo_content")                                         \
    END()                                                                                                \
    GROUP(ParentalScreen)                                                                                \
    TEXT(Headline, "text_homePopup_parentalScreen_headline")                                            \
    TEXT(ImprintButton, "text_homePopup_parentalScreen_option1")                                        \
    TEXT(HelpButton, "text_homePopup_parentalScreen_option2")                                           \
    TEXT(ResetButton, "text_homePopup_parentalScreen_option4")                                          \
    TEXT(UpdateTrainButton, "text_homePopup_parentalScreen_option_update_train")                        \
    TEXT(ProductInfoButton, "parentalScreen_productInformation")                                        \
    END()                                                                                                \
    GROUP(PageOverlayScreen)                                                                             \
    TEXT(Unavailable, "text_homePopup_page_unavailable")                                                \
    END()                                                                                                \
    GROUP(ConfirmationOverlayScreen)                                                                     \
    GROUP(FactoryReset)                                                                                  \
    TEXT(Headline, "text_homePopup_resetEngine_headline")                                               \
    TEXT(Content, "text_homePopup_resetEngine_content")                                                 \
    END()                                                                                                \
    GROUP(TransmitNewContent)                                                                            \
    TEXT(Headline, "text_homePopup_updateEngine_headline")                                              \
    TEXT(Content, "text_homePopup_updateEngine_content")                                                \
    END()                                                                                                \
    END()                                                                                                \
    GROUP(TrainUpdateView)                                                                               \
    TEXT(ProgressTitle, "text_trainUpdate_title_progress")                                              \
    TEXT(CompletedTitle, "text_trainUpdate_title_completed")                                            \
    TEXT(CompletedContent, "text_trainUpdate_completed_content")                                        \
    TEXT(FailedTitle, "text_trainUpdate_title_failed")                                                  \
    TEXT(FailedContent, "text_trainUpdate_failed_content")                                              \
    TEXT(BackButton, "label_trainUpdate_back")                                                          \
    END()                                                                                                \
    GROUP(FactoryResetResult)                                                                            \
    TEXT(SucceededHeadline, "text_factoryReset_succeeded_headline")                                     \
    TEXT(SucceededContent, "text_factoryReset_succeeded_content")                                       \
    TEXT(FailedHeadline, "text_factoryReset_failed_headline")                                           \
    TEXT(FailedContent, "text_factoryReset_failed_content")                                             \
    END()                                                                                                \
    GROUP(BluetoothConnectionErrorOverlayScreen)                                                         \
    GROUP(Connect)                                                                                       \
    TEXT(Headline, "text_errorPopup_connectSmartphoneError_headline")                                   \
    TEXT(FallbackContent, "text_errorPopup_connectSmartphoneError_content")                             \
    TEXT(IosContent, "text_errorPopup_connectSmartphoneErrorIos_content")                               \
    TEXT(AndroidContent, "text_errorPopup_connectSmartphoneErrorAndroid_content")                       \
    END()                                                                                                \
    GROUP(Disconnect)                                                                                    \
    TEXT(Headline, "text_errorPopup_disconnectSmartphoneError_headline")                                \
    TEXT(FallbackContent, "text_errorPopup_disconnectSmartphoneError_content")                          \
    TEXT(IosContent, "text_errorPopup_disconnectSmartphoneErrorIos_content")                            \
    TEXT(AndroidContent, "text_errorPopup_disconnectSmartphoneErrorAndroid_content")                    \
    END()                                                                                                \
    END()                                                                                                \
    GROUP(EngineConnectionErrorOverlayScreen)                                                            \
    GROUP(Connect)                                                                                       \
    TEXT(Headline, "text_errorPopup_connectEngineError_headline")                                       \
    TEXT(Content, "text_errorPopup_connectEngineError_content")                                         \
    END()                                                                                                \
    GROUP(Disconnect)                                                                                    \
    TEXT(Headline, "text_errorPopup_disconnectEngineError_headline")                                    \
    TEXT(Content, "text_errorPopup_disconnectEngineError_content")                                      \
    END()                                                                                                \
    END()                                                                                                \
    GROUP(MicrophoneErrorScreen)                                                                         \
    TEXT(Headline, "text_errorPopup_microPermission_headline")                                          \
    TEXT(Content, "text_errorPopup_microPermission_content")                                            \
    END()                                                                                                \
    GROUP(RecordingStatus)                                                                               \
    TEXT(NotTakenContent, "text_recording_notTaken_content")                                            \
    END()                                                                                                \
    GROUP(MissingPackageScreen)                                                                          \
    TEXT(Headline, "text_missing_package_popup_headline")                                               \
    /* A composite format with one argument. */                                                          \
    TEXT(Content, "text_missing_package_popup_content")                                                 \
    END()                                                                                                \
    GROUP(NewProductsOverlayScreen)                                                                      \
    TEXT(Headline, "text_newProductsAvailable_headline")                                                \
    /* A composite format with one argument. */                                                          \
    TEXT(Content, "text_newProductsAvailable_content")                                                  \
    END()                                                                                                \
    GROUP(Tutorial)                                                                                      \
    TEXTS(Headlines, "text_tutorial_headline1", "text_tutorial_headline2", "text_tutorial_headline3")   \
    TEXTS(Messages, "text_tutorial_message1", "text_tutorial_message2", "text_tutorial_message3")       \
    END()

namespace toytrain::localisation {

namespace detail {
// Builds the array behind a TEXTS entry. The length comes from the number of arguments, so nobody
// has to keep a count in step with the list: the three keys of Tutorial::Headlines give a
// std::array of three, and a fourth key would make it four. The keys are taken by value, which
// turns string literals of different lengths into plain character pointers. LocalizedString has no
// default constructor, so the array has to be filled as it is created and cannot be assigned
// element by element afterwards.
template <typename... Keys>
std::array<LocalizedString, sizeof...(Keys)> LocalizedStringArray(Keys... keys)
{
    // The type is written out for each key because the LocalizedString constructor is explicit,
    // and a bare string in the braces would not convert. The expansion keeps the order of the
    // arguments, so index 0 of Tutorial::Headlines holds "text_tutorial_headline1" and index 2
    // holds "text_tutorial_headline3". Reordering keys in the list therefore changes which text an
    // index gives.
    return {LocalizedString{std::string(keys)}...};
}
}  // namespace detail

// Leaves its brace open on purpose; the matching END() closes it. Each group is a scope of its
// own, which lets many groups have a Headline, and groups can nest: the reset title is
// ConfirmationOverlayScreen::FactoryReset::Headline. It has to be a type, because a namespace
// cannot stand inside a struct and because LocalizedStrings::All makes an alias of each group by
// its name.
#define TOYTRAIN_DECLARE_GROUP(name) struct name {
// Brings its own semicolon, since the list writes none after END(). The parentheses in the list
// are needed even without arguments, as a function-like macro expands only when they follow its
// name. If one END() were left out, the groups after it would become members of the group still
// open.
#define TOYTRAIN_DECLARE_END() };
// TEXT(Headline, "text_newProductsAvailable_headline") becomes a constant member Headline
// constructed from that key. Being inline, it can be defined here in the header and is still a
// single object across all source files that include it, so the pointers from
// LocalizedStrings::All refer to the same objects that the screens use. Repeating a field name
// within a group does not compile, but repeating a key under another field does, and All then
// returns that key twice.
#define TOYTRAIN_DECLARE_TEXT(field, key) static inline const LocalizedString field{key};
// The first argument is the member's name and the rest, commas included, go on to the helper as
// separate keys. The type is left to auto because it contains the length, which differs with the
// number of keys. The array is static, so the pointers to its elements that LocalizedStrings::All
// collects stay valid after that function returns.
#define TOYTRAIN_DECLARE_TEXTS(field, ...) \
    static inline const auto field = detail::LocalizedStringArray(__VA_ARGS__);

/// The app's fixed catalogue of text keys (TOYTRAIN_LOCALIZED_STRINGS).
struct LocalizedStrings {
    // The four macros are matched by position, so they must stand in the order GROUP, END, TEXT,
    // TEXTS, just as in LocalizedStrings::All. They have to be defined up to this point, because
    // the list is expanded here and not where it is written. Group names become type names:
    // Connect may appear under both connection error screens, but not twice under the same one. A
    // new kind of entry would need a further parameter in the list and a macro for it in both
    // expansions.
    TOYTRAIN_LOCALIZED_STRINGS(TOYTRAIN_DECLARE_GROUP, TOYTRAIN_DECLARE_END, TOYTRAIN_DECLARE_TEXT,
                               TOYTRAIN_DECLARE_TEXTS)

    /// Every key of the catalogue, in catalogue order.
    static std::vector<const LocalizedString*> All();
};

#undef TOYTRAIN_DECLARE_GROUP
#undef TOYTRAIN_DECLARE_END
#undef TOYTRAIN_DECLARE_TEXT
#undef TOYTRAIN_DECLARE_TEXTS

}  // namespace toytrain::localisation
