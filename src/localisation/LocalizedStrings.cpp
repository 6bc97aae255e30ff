#include "localisation/LocalizedStrings.h"

namespace toytrain::localisation {

std::vector<const LocalizedString*> LocalizedStrings::All()
{
    using Bluetooth = BluetoothConnectionErrorOverlayScreen;
    using Engine = EngineConnectionErrorOverlayScreen;
    using Confirmation = ConfirmationOverlayScreen;
    std::vector<const LocalizedString*> all = {
        &PermissionsScreen::Headline,
        &PermissionsScreen::FallbackContent,
        &PermissionsScreen::IosContent,
        &PermissionsScreen::AndroidContent,
        &ProductInfoOverlayScreen::Headline,
        &ProductInfoOverlayScreen::Content,
        &ParentalCheckOverlayScreen::Headline,
        &ParentalCheckOverlayScreen::Content,
        &ProductInfoDetailsOverlayScreen::Headline,
        &ProductInfoDetailsOverlayScreen::Content,
        &ParentalScreen::Headline,
        &ParentalScreen::ImprintButton,
        &ParentalScreen::HelpButton,
        &ParentalScreen::ResetButton,
        &ParentalScreen::UpdateTrainButton,
        &ParentalScreen::ProductInfoButton,
        &Confirmation::FactoryReset::Headline,
        &Confirmation::FactoryReset::Content,
        &Confirmation::TransmitNewContent::Headline,
        &Confirmation::TransmitNewContent::Content,
        &TrainUpdateView::ProgressTitle,
        &TrainUpdateView::CompletedTitle,
        &TrainUpdateView::CompletedContent,
        &Bluetooth::Connect::Headline,
        &Bluetooth::Connect::FallbackContent,
        &Bluetooth::Connect::IosContent,
        &Bluetooth::Connect::AndroidContent,
        &Bluetooth::Disconnect::Headline,
        &Bluetooth::Disconnect::FallbackContent,
        &Bluetooth::Disconnect::IosContent,
        &Bluetooth::Disconnect::AndroidContent,
        &Engine::Connect::Headline,
        &Engine::Connect::Content,
        &Engine::Disconnect::Headline,
        &Engine::Disconnect::Content,
        &MicrophoneErrorScreen::Headline,
        &MicrophoneErrorScreen::Content,
        &MissingPackageScreen::Headline,
        &MissingPackageScreen::Content,
        &NewProductsOverlayScreen::Headline,
        &NewProductsOverlayScreen::Content,
    };
    for (const auto& headline : Tutorial::Headlines) all.push_back(&headline);
    for (const auto& message : Tutorial::Messages) all.push_back(&message);
    return all;
}

}  // namespace toytrain::localisation
