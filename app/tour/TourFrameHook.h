#pragma once

#include <functional>

#include "engine/Component.h"

namespace toytrain::app {

/// Lives in the persistent scene and calls back once per engine frame.
class TourFrameHook : public engine::Component {
public:
    explicit TourFrameHook(std::function<void()> onFrame) : _onFrame(std::move(onFrame)) {}

    void Update() override { _onFrame(); }

private:
    std::function<void()> _onFrame;
};

}  // namespace toytrain::app
