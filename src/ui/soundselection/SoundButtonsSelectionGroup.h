#pragma once

#include <memory>
#include <vector>

#include <QList>
#include <QObject>

#include "engine/Component.h"
#include "ui/navigation/SoundSkinButton.h"

namespace toytrain::soundselection {

/// A radio group of sound buttons: a tap on a button marks it and unmarks the others. The group
/// owns its buttons; the view shows each one by its `selected`, `size`, `visible` and `enabled`
/// and forwards its taps to the button's `tap`.
class SoundButtonsSelectionGroup : public QObject, public engine::Component {
    Q_OBJECT
    /// The `SoundSkinButton`s, in order.
    Q_PROPERTY(QList<QObject*> buttons READ buttons CONSTANT)
    Q_PROPERTY(int selectedButtonIndex READ selectedButtonIndex NOTIFY selectedButtonIndexChanged)

public:
    /// Every button's click marks it; the marks start on no button.
    explicit SoundButtonsSelectionGroup(int buttonCount);

    int selectedButtonIndex() const { return _selectedButtonIndex; }
    /// Marks the button at the index only; an index outside the group is refused with an
    /// argument-out-of-range error and changes nothing.
    void SetSelectedButtonIndex(int index);

    int Count() const { return static_cast<int>(_soundSkinButtons.size()); }
    /// The button at the index; refused like `SetSelectedButtonIndex`.
    navigation::SoundSkinButton& Button(int index);
    /// Makes every button take taps, or ignore them.
    void SetInteractable(bool interactable);

    QList<QObject*> buttons() const;

signals:
    void selectedButtonIndexChanged();

private:
    void CheckIndex(int index) const;

    std::vector<std::unique_ptr<navigation::SoundSkinButton>> _soundSkinButtons;
    int _selectedButtonIndex = 0;
};

}  // namespace toytrain::soundselection
