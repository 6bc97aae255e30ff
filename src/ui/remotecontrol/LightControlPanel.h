#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "common/Event.h"
#include "engine/Component.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/remotecontrol/LightButtonViewItem.h"

namespace toytrain::remotecontrol {

/// The colour buttons and the on/off toggle of the engine's light. Until a colour is chosen the
/// toggle does nothing; after that it switches between off and the last colour.
class LightControlPanel : public QObject, public engine::Component {
    Q_OBJECT
    /// The `LightState` names of the colour buttons, in button order.
    Q_PROPERTY(QStringList lightStates READ lightStates CONSTANT)
    Q_PROPERTY(bool isOn READ isOn NOTIFY lookChanged)
    /// The `LightState` name of the last chosen colour ("Off" before the first).
    Q_PROPERTY(QString selectedColor READ selectedColor NOTIFY lookChanged)
    /// The picture: "" for the all-off one, else the `LightState` name of the colour shown.
    Q_PROPERTY(QString pictureColor READ pictureColor NOTIFY lookChanged)
    /// Whether the picture shows that colour lit.
    Q_PROPERTY(bool pictureLit READ pictureLit NOTIFY lookChanged)

public:
    using LightState = protocol::TavoCommandMessage::LightState;

    explicit LightControlPanel(std::vector<LightButtonViewItem> lightButtonViewItems);

    /// Raised with the light state to send.
    common::Event<LightState>& OnLightColorButtonPressedEvent() { return _onLightColorButtonPressedEvent; }

    void Start() override;

    void OnLightColorButtonPressed(const LightButtonViewItem& item);
    void OnToggleOnOffButtonPressed();

    LightState SelectedColor() const { return _selectedColor; }

    QStringList lightStates() const;
    bool isOn() const { return _isOn; }
    QString selectedColor() const;
    QString pictureColor() const;
    bool pictureLit() const { return _pictureLit; }

    /// A tap on the colour button at this index.
    Q_INVOKABLE void pressColor(int index);
    Q_INVOKABLE void toggleOnOff();

signals:
    void lookChanged();

private:
    void UpdateLightControlImage();

    std::vector<LightButtonViewItem> _lightButtonViewItems;
    bool _isOn = false;
    LightState _selectedColor = LightState::Off;
    common::Event<LightState> _onLightColorButtonPressedEvent;
    /// The colour of the picture shown; none for the all-off picture.
    std::optional<LightState> _pictureColor;
    bool _pictureLit = false;
};

}  // namespace toytrain::remotecontrol
