#pragma once

#include <QString>

#include "ui/navigation/Button.h"

namespace toytrain::navigation {

/// A button with a selected and an unselected look, each with its own normal, pressed and
/// disabled pictures (the play screen's mode button). The view shows the picture set named by
/// `look` and picks its pressed picture while pressed.
/// Its base is named in full so that QML's type registrar finds it.
class SelectableSpriteSwapButton : public toytrain::navigation::Button {
    Q_OBJECT
    Q_PROPERTY(bool selected READ selected NOTIFY lookChanged)
    /// "selected", "selectedDisabled", "unselected" or "unselectedDisabled".
    Q_PROPERTY(QString look READ look NOTIFY lookChanged)

public:
    SelectableSpriteSwapButton();

    bool selected() const { return _isSelected; }
    /// Stores the value and refreshes the look.
    void SetIsSelected(bool selected);

    QString look() const;

signals:
    void lookChanged();

private:
    bool _isSelected = false;
};

}  // namespace toytrain::navigation
