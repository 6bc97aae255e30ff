#pragma once

#include "engine/Tweens.h"

namespace toytrain::remotecontrol {

/// Converts between a frame's own positions (origin at its centre, y pointing up, as the
/// lever's regions and handle are laid out) and the view's (origin at the top-left corner,
/// y pointing down, as QML reports pointers and places items). The one place the y axis flips.
class ViewFrame {
public:
    ViewFrame(float width, float height) : _width(width), _height(height) {}

    engine::Vector2 FromView(engine::Vector2 viewPoint) const
    {
        return {viewPoint.x - _width / 2, _height / 2 - viewPoint.y};
    }

    engine::Vector2 ToView(engine::Vector2 framePoint) const
    {
        return {framePoint.x + _width / 2, _height / 2 - framePoint.y};
    }

    float Width() const { return _width; }
    float Height() const { return _height; }

private:
    float _width;
    float _height;
};

}  // namespace toytrain::remotecontrol
