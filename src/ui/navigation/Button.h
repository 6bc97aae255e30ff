#pragma once

#include <QObject>

#include "common/Event.h"
#include "common/InputBoundary.h"

namespace toytrain::navigation {

/// A plain button of a screen. The view forwards a tap to `tap`; a hidden or non-interactable
/// button ignores it. The view follows `visible` and `enabled`.
class Button : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)

public:
    /// Raised for every accepted tap.
    common::Event<> OnClick;

    Q_INVOKABLE void tap() { common::RunInputHandler([this] { Click(); }); }
    void Click();

    bool visible() const { return _active; }
    void SetActive(bool active);
    bool enabled() const { return _interactable; }
    void SetInteractable(bool interactable);

signals:
    /// The button was shown, hidden, enabled or disabled.
    void changed();

private:
    bool _active = true;
    bool _interactable = true;
};

}  // namespace toytrain::navigation
