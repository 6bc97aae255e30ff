#pragma once

#include "ui/navigation/Button.h"

namespace toytrain::navigation {

/// The choice button of a sound set: a selected and an unselected look (the disabled picture is
/// the same for both), and it grows when selected.
class SoundSkinButton : public toytrain::navigation::Button {
    Q_OBJECT
    Q_PROPERTY(bool selected READ selected NOTIFY lookChanged)
    /// Width and height in view units.
    Q_PROPERTY(double size READ size NOTIFY lookChanged)

public:
    static constexpr double SelectedSize = 140.0;
    static constexpr double UnselectedSize = 120.0;

    bool selected() const { return _isSelected; }
    /// Stores the value and refreshes the look and size.
    void SetIsSelected(bool selected);

    double size() const { return _isSelected ? SelectedSize : UnselectedSize; }

signals:
    void lookChanged();

private:
    bool _isSelected = false;
};

}  // namespace toytrain::navigation
