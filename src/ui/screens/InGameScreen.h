#pragma once

#include <cstdint>
#include <optional>

#include <QObject>
#include <QString>

#include "common/ConnectionState.h"
#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/Button.h"

namespace toytrain::navigation {
class TavoConnectivity;
}

namespace toytrain::screens {


/// The play screen as far as it goes for now: the connected engine's name and the link's state
/// from the scene's connectivity, and the way back to the menu through the disconnect
/// question (home button or back key; an open error dialog keeps the back key to itself, and
/// the missing-package notice is closed by it first).
class InGameScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT
    Q_PROPERTY(QString trainName READ trainName NOTIFY trainChanged)
    /// "Connecting", "Connected" or "Disconnected".
    Q_PROPERTY(QString connectionState READ connectionState NOTIFY trainChanged)
    Q_PROPERTY(toytrain::navigation::Button* homeButton READ homeButton CONSTANT)

public:
    InGameScreen();

    QString trainName() const { return _trainName; }
    QString connectionState() const;
    navigation::Button* homeButton() { return &_homeButton; }

    void Update() override;
    void OnDestroy() override;

signals:
    void trainChanged();

protected:
    void Init() override;

private:
    void OnConnectionStateChanged(navigation::TavoConnectivity* sender, common::ConnectionState state);
    void OnHomeButtonClicked();
    /// Adds the disconnect question unless it is open or was asked for in this frame (it loads
    /// in the next), so a double tap adds one.
    void AskToDisconnect();
    void ReadTrain();

    navigation::Button _homeButton;
    navigation::TavoConnectivity* _tavoConnectivity = nullptr;
    QString _trainName;
    common::ConnectionState _connectionState = common::ConnectionState::Disconnected;
    std::optional<std::uint64_t> _questionAskedInFrame;
};

}  // namespace toytrain::screens
