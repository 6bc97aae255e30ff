#pragma once

#include <memory>

#include "engine/Component.h"
#include "ui/navigation/INavigator.h"

namespace toytrain::navigation {

/// Base of every screen: a component of its scene that wakes and localises when the scene is
/// built and initialises before its first frame, when the other objects of the scene exist.
class AbstractScreen : public engine::Component {
public:
    /// Calls `Wake`, then `Localize`.
    void Awake() final;
    /// Calls `Init`.
    void Start() final;

protected:
    AbstractScreen();

    /// Wires buttons and reads state.
    virtual void Wake() {}
    /// Starts behaviour that needs the rest of the scene.
    virtual void Init() {}
    /// Fills the screen's texts.
    virtual void Localize() {}

    /// Every screen owns its navigator.
    const std::unique_ptr<INavigator> _navigator;
};

}  // namespace toytrain::navigation
