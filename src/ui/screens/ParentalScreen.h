#pragma once

#include <string>

#include <QObject>
#include <QString>

#include "common/TrainConnectAction.h"
#include "common/WeakSelf.h"
#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Overlay.h"
#include "ui/screens/ParentalScreenButton.h"

namespace toytrain::screens {

/// The parental area behind the gate: privacy and help pages (shown in the app), factory reset and content update
/// (each confirmed in a dialog, then run by the next connection), and the product details.
/// Opening it marks the new products as seen.
class ParentalScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(bool newProductsMarkerVisible READ newProductsMarkerVisible CONSTANT)
    Q_PROPERTY(toytrain::screens::ParentalScreenButton* imprintAndPrivacyButton READ imprintAndPrivacyButton CONSTANT)
    Q_PROPERTY(toytrain::screens::ParentalScreenButton* helpButton READ helpButton CONSTANT)
    Q_PROPERTY(toytrain::screens::ParentalScreenButton* factoryResetButton READ factoryResetButton CONSTANT)
    Q_PROPERTY(toytrain::screens::ParentalScreenButton* updateTrainButton READ updateTrainButton CONSTANT)
    Q_PROPERTY(toytrain::screens::ParentalScreenButton* productInfoButton READ productInfoButton CONSTANT)

public:
    /// The options' icon pictures, by the names the view knows them by.
    static constexpr const char* PrivacyIcon = "privacy";
    static constexpr const char* HelpIcon = "help";
    static constexpr const char* FactoryResetIcon = "factory_reset";
    static constexpr const char* UpdateTrainIcon = "content_update";
    static constexpr const char* ProductInfoIcon = "info";

    explicit ParentalScreen(navigation::Overlay* overlay);
    ~ParentalScreen() override { _self.End(); }

    QString headline() const { return _headline; }
    bool newProductsMarkerVisible() const { return _newProductsMarkerVisible; }
    ParentalScreenButton* imprintAndPrivacyButton() { return &_imprintAndPrivacyButton; }
    ParentalScreenButton* helpButton() { return &_helpButton; }
    ParentalScreenButton* factoryResetButton() { return &_factoryResetButton; }
    ParentalScreenButton* updateTrainButton() { return &_updateTrainButton; }
    ParentalScreenButton* productInfoButton() { return &_productInfoButton; }

    /// The headline icon's x position, left of a headline of that preferred width.
    Q_INVOKABLE double headlineIconX(double headlineWidth) const { return -headlineWidth * 0.5 - 30.0; }
    /// Every option's x position: all share one left edge, the widest centred in the area.
    Q_INVOKABLE double buttonX(double areaWidth, double widestButtonWidth) const
    {
        return (areaWidth - widestButtonWidth) * 0.5;
    }

    /// A confirmation dialog this screen opened is open.
    bool IsConfirmationShown() const { return _isConfirmationShown; }

    void Update() override;

signals:
    void textsChanged();

protected:
    void Wake() override;
    void Localize() override;

private:
    void OnImprintClicked();
    void OnHelpClicked();
    void OnFactoryResetClicked();
    void OnUpdateTrainClicked();
    void OnProductInfoClicked();
    void OnCancelClicked();
    /// Records the action and asks for confirmation. Acts once: until the dialog ends, the
    /// reset and update options do nothing, so a double tap opens one dialog.
    void AskToConfirm(common::TrainConnectAction action);
    void OnConfirmationCancelled();
    /// No scene was loaded over this one.
    bool IsTopmost() const;
    /// Shows a shipped page over this screen. Acts once until the page closes.
    void ShowPage(std::string page, std::string fallbackHeadline);

    navigation::Overlay* const _overlay;
    QString _headline;
    bool _newProductsMarkerVisible = false;
    ParentalScreenButton _imprintAndPrivacyButton;
    ParentalScreenButton _helpButton;
    ParentalScreenButton _factoryResetButton;
    ParentalScreenButton _updateTrainButton;
    ParentalScreenButton _productInfoButton;
    bool _isConfirmationShown = false;
    bool _isPageShown = false;
    common::WeakSelf<ParentalScreen> _self{this};
};

}  // namespace toytrain::screens
