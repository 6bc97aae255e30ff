#include "app/qml/DisplayMetrics.h"

#include <algorithm>

#include <QGuiApplication>
#include <QStyleHints>

namespace toytrain::app {

namespace {
constexpr qreal MillimetresPerInch = 25.4;
}  // namespace

DisplayMetrics::DisplayMetrics(Profile profile, QObject* parent)
    : QObject(parent), _profile(profile), _width(profile.widthPixels), _height(profile.heightPixels)
{
}

// The window shows the whole device: its pixels stand for the device's, scaled by the smaller
// of the two ratios so that a window of another shape still fits what the device shows.
qreal DisplayMetrics::pixelsPerMm() const
{
    const qreal scale = std::min(_width / _profile.widthPixels, _height / _profile.heightPixels);
    return _profile.dpi / MillimetresPerInch * scale;
}

void DisplayMetrics::setWindowSize(qreal width, qreal height)
{
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    emit changed();
}

qreal DisplayMetrics::dragDistance() { return QGuiApplication::styleHints()->startDragDistance(); }

}  // namespace toytrain::app
