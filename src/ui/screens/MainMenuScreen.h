#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QObject>

#include "common/WeakSelf.h"
#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Button.h"
#include "ui/navigation/Scene.h"

namespace toytrain::screens {

/// The main menu: play, the parental area behind its gate, the product details and quit, with
/// the menu music and the new-products bubble. On the first entry of a run it shows the
/// new-products notice when there are products the user was not told about.
///
/// Every arrival here forgets a pending factory reset or content update: they are only run by
/// the connection their confirmation started.
class MainMenuScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT
    Q_PROPERTY(bool newProductsBubbleVisible READ newProductsBubbleVisible NOTIFY newProductsBubbleVisibleChanged)
    Q_PROPERTY(toytrain::navigation::Button* playButton READ playButton CONSTANT)
    Q_PROPERTY(toytrain::navigation::Button* parentalGateButton READ parentalGateButton CONSTANT)
    Q_PROPERTY(toytrain::navigation::Button* infoButton READ infoButton CONSTANT)
    Q_PROPERTY(toytrain::navigation::Button* exitButton READ exitButton CONSTANT)

public:
    explicit MainMenuScreen(std::string musicClipName);
    ~MainMenuScreen() override { _self.End(); }

    bool newProductsBubbleVisible() const { return _newProductsBubbleVisible; }
    navigation::Button* playButton() { return &_playButton; }
    navigation::Button* parentalGateButton() { return &_parentalGateButton; }
    navigation::Button* infoButton() { return &_infoButton; }
    navigation::Button* exitButton() { return &_exitButton; }

    /// The bubble shows exactly when new products are available.
    void UpdateNewProductsBubble();
    /// Tap sound and the product details; also the parental screen's product-info option.
    void OnInfoButtonClicked();
    /// A dialog opened by the menu is open.
    bool IsOverlayShown() const { return _isOverlayShown; }

    void Update() override;

signals:
    void newProductsBubbleVisibleChanged();

protected:
    void Wake() override;
    void Init() override;

private:
    void OnPlayButtonClicked();
    void OnParentalGateButtonClicked();
    /// Adds the quit question unless it is open or was asked for in this frame (it loads in
    /// the next), so a double tap adds one.
    void OnExitButtonClicked();
    /// Opens a dialog unless one the menu opened is still open: a second tap adds none.
    void ShowOverlay(navigation::Scene scene);
    void OnClosedOverlay() { _isOverlayShown = false; }

    const std::string _musicClipName;
    navigation::Button _playButton;
    navigation::Button _parentalGateButton;
    navigation::Button _infoButton;
    navigation::Button _exitButton;
    bool _newProductsBubbleVisible = false;
    bool _isOverlayShown = false;
    std::optional<std::uint64_t> _quitAskedInFrame;
    common::WeakSelf<MainMenuScreen> _self{this};
};

}  // namespace toytrain::screens
