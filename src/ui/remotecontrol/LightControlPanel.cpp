/*
 * Turns taps on the colour buttons and the toggle into light states for the listeners, and works
 * out the picture that goes with them. A tap raises the event with the state to send and then
 * updates the picture; `lookChanged`, sent at the end of that update, covers every property that
 * can change. `Start` clears the chosen colour without raising the event.
 */
#include "ui/remotecontrol/LightControlPanel.h"

#include <algorithm>

#include "common/InputBoundary.h"
#include "common/Log.h"

namespace toytrain::remotecontrol {

namespace {
QString NameOf(LightControlPanel::LightState lightState) { return QString::fromStdString(ToString(lightState)); }
}  // namespace

LightControlPanel::LightControlPanel(std::vector<LightButtonViewItem> lightButtonViewItems)
    : _lightButtonViewItems(std::move(lightButtonViewItems))
{
}

void LightControlPanel::Start()
{
    _selectedColor = LightState::Off;
    UpdateLightControlImage();
}

void LightControlPanel::OnLightColorButtonPressed(const LightButtonViewItem& item)
{
    _selectedColor = item.LightState();
    // Listeners run before `_isOn` and the picture change, so one that reads them here still sees
    // the earlier look.
    _onLightColorButtonPressedEvent.Invoke(_selectedColor);
    // Choosing a colour also switches the light back on after the toggle had put it out.
    _isOn = true;
    UpdateLightControlImage();
}

void LightControlPanel::OnToggleOnOffButtonPressed()
{
    if (_selectedColor == LightState::Off) return;
    _isOn = !_isOn;
    // `_selectedColor` is kept while the light is off, so one toggle sends `Off` and the next
    // sends the same colour again.
    _onLightColorButtonPressedEvent.Invoke(_isOn ? _selectedColor : LightState::Off);
    UpdateLightControlImage();
}

void LightControlPanel::UpdateLightControlImage()
{
    if (_selectedColor == LightState::Off) {
        _pictureColor.reset();
        _pictureLit = false;
    } else {
        const auto item = std::find_if(_lightButtonViewItems.begin(), _lightButtonViewItems.end(),
                                       [&](const auto& i) { return i.LightState() == _selectedColor; });
        // A colour without a button has no picture: the one shown stays.
        if (item != _lightButtonViewItems.end()) {
            _pictureColor = item->LightState();
            // Switched off, the panel keeps the chosen colour's picture, unlit; the all-off
            // picture is only for no colour chosen.
            _pictureLit = _isOn;
        }
    }
    emit lookChanged();
}

QStringList LightControlPanel::lightStates() const
{
    QStringList names;
    for (const auto& item : _lightButtonViewItems) names.append(NameOf(item.LightState()));
    return names;
}

QString LightControlPanel::selectedColor() const { return NameOf(_selectedColor); }

QString LightControlPanel::pictureColor() const { return _pictureColor ? NameOf(*_pictureColor) : QString(); }

void LightControlPanel::pressColor(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _lightButtonViewItems.size()) {
        common::Log::Error("Light colour button {0} does not exist; the panel has {1}.", index,
                           _lightButtonViewItems.size());
        return;
    }
    const auto& item = _lightButtonViewItems[static_cast<std::size_t>(index)];
    // The captured reference points into `_lightButtonViewItems`, which nothing here changes after
    // construction.
    common::RunInputHandler([this, &item] { OnLightColorButtonPressed(item); });
}

void LightControlPanel::toggleOnOff() { common::RunInputHandler([this] { OnToggleOnOffButtonPressed(); }); }

}  // namespace toytrain::remotecontrol
