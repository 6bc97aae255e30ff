#pragma once

#include <array>
#include <vector>

#include "localisation/LocalizedString.h"

namespace toytrain::localisation {

/// The app's fixed catalogue of text keys, grouped by the screen that shows them.
struct LocalizedStrings {
    struct PermissionsScreen {
        static inline const LocalizedString Headline{"text_firstStartPopup_permissions_headline"};
        static inline const LocalizedString FallbackContent{"text_firstStartPopup_permissions_content"};
        static inline const LocalizedString IosContent{"text_firstStartPopup_permissionsIos_content"};
        static inline const LocalizedString AndroidContent{"text_firstStartPopup_permissionsAndroid_content"};
    };

    struct ProductInfoOverlayScreen {
        static inline const LocalizedString Headline{"text_firstStartPopup_productInfo_headline"};
        static inline const LocalizedString Content{"text_firstStartPopup_productInfo_content"};
    };

    struct ParentalCheckOverlayScreen {
        static inline const LocalizedString Headline{"text_homePopup_parentalCheck_headline"};
        static inline const LocalizedString Content{"text_homePopup_parentalCheck_content"};
    };

    struct ProductInfoDetailsOverlayScreen {
        static inline const LocalizedString Headline{"text_homePopup_detailedProductInfo_headline"};
        static inline const LocalizedString Content{"text_homePopup_detailedProductInfo_content"};
    };

    struct ParentalScreen {
        static inline const LocalizedString Headline{"text_homePopup_parentalScreen_headline"};
        static inline const LocalizedString ImprintButton{"text_homePopup_parentalScreen_option1"};
        static inline const LocalizedString HelpButton{"text_homePopup_parentalScreen_option2"};
        static inline const LocalizedString ResetButton{"text_homePopup_parentalScreen_option4"};
        static inline const LocalizedString UpdateTrainButton{"text_homePopup_parentalScreen_option_update_train"};
        static inline const LocalizedString ProductInfoButton{"parentalScreen_productInformation"};
    };

    struct ConfirmationOverlayScreen {
        struct FactoryReset {
            static inline const LocalizedString Headline{"text_homePopup_resetEngine_headline"};
            static inline const LocalizedString Content{"text_homePopup_resetEngine_content"};
        };
        struct TransmitNewContent {
            static inline const LocalizedString Headline{"text_homePopup_updateEngine_headline"};
            static inline const LocalizedString Content{"text_homePopup_updateEngine_content"};
        };
    };

    struct TrainUpdateView {
        static inline const LocalizedString ProgressTitle{"text_trainUpdate_title_progress"};
        static inline const LocalizedString CompletedTitle{"text_trainUpdate_title_completed"};
        static inline const LocalizedString CompletedContent{"text_trainUpdate_completed_content"};
    };

    struct BluetoothConnectionErrorOverlayScreen {
        struct Connect {
            static inline const LocalizedString Headline{"text_errorPopup_connectSmartphoneError_headline"};
            static inline const LocalizedString FallbackContent{"text_errorPopup_connectSmartphoneError_content"};
            static inline const LocalizedString IosContent{"text_errorPopup_connectSmartphoneErrorIos_content"};
            static inline const LocalizedString AndroidContent{"text_errorPopup_connectSmartphoneErrorAndroid_content"};
        };
        struct Disconnect {
            static inline const LocalizedString Headline{"text_errorPopup_disconnectSmartphoneError_headline"};
            static inline const LocalizedString FallbackContent{"text_errorPopup_disconnectSmartphoneError_content"};
            static inline const LocalizedString IosContent{"text_errorPopup_disconnectSmartphoneErrorIos_content"};
            static inline const LocalizedString AndroidContent{
                "text_errorPopup_disconnectSmartphoneErrorAndroid_content"};
        };
    };

    struct EngineConnectionErrorOverlayScreen {
        struct Connect {
            static inline const LocalizedString Headline{"text_errorPopup_connectEngineError_headline"};
            static inline const LocalizedString Content{"text_errorPopup_connectEngineError_content"};
        };
        struct Disconnect {
            static inline const LocalizedString Headline{"text_errorPopup_disconnectEngineError_headline"};
            static inline const LocalizedString Content{"text_errorPopup_disconnectEngineError_content"};
        };
    };

    struct MicrophoneErrorScreen {
        static inline const LocalizedString Headline{"text_errorPopup_microPermission_headline"};
        static inline const LocalizedString Content{"text_errorPopup_microPermission_content"};
    };

    struct MissingPackageScreen {
        static inline const LocalizedString Headline{"text_missing_package_popup_headline"};
        /// A composite format with one argument.
        static inline const LocalizedString Content{"text_missing_package_popup_content"};
    };

    struct NewProductsOverlayScreen {
        static inline const LocalizedString Headline{"text_newProductsAvailable_headline"};
        /// A composite format with one argument.
        static inline const LocalizedString Content{"text_newProductsAvailable_content"};
    };

    struct Tutorial {
        static inline const std::array<LocalizedString, 3> Headlines{LocalizedString{"text_tutorial_headline1"},
                                                                     LocalizedString{"text_tutorial_headline2"},
                                                                     LocalizedString{"text_tutorial_headline3"}};
        static inline const std::array<LocalizedString, 3> Messages{LocalizedString{"text_tutorial_message1"},
                                                                    LocalizedString{"text_tutorial_message2"},
                                                                    LocalizedString{"text_tutorial_message3"}};
    };

    /// Every key of the catalogue, in the order above.
    static std::vector<const LocalizedString*> All();
};

}  // namespace toytrain::localisation
