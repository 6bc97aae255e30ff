#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>

#include "engine/Component.h"

namespace toytrain::screens {

/// A layout rectangle of the play screen kept inside the display's safe area (clear of cut-outs
/// and rounded corners), relative to the whole display. Its anchors follow the engine's
/// convention, y up from the lower-left corner; the view uses `rect`, y down.
class SafeAreaContainer : public QObject, public engine::Component {
    Q_OBJECT
    /// The safe rectangle as fractions of the display (x, y from the top-left, width, height).
    Q_PROPERTY(QRectF rect READ rect NOTIFY rectChanged)

public:
    /// `ignoreY`: only the horizontal bounds follow the safe area; the height stays full.
    explicit SafeAreaContainer(bool ignoreY) : _ignoreY(ignoreY) {}

    /// Applies the safe area once.
    void Wake() { ApplySafeArea(); }
    /// The safe area can change while the screen lives (rotation, a resized window).
    void Update() override { ApplySafeArea(); }

    QPointF AnchorMin() const { return _anchorMin; }
    QPointF AnchorMax() const { return _anchorMax; }
    bool IgnoreY() const { return _ignoreY; }

    QRectF rect() const;

signals:
    void rectChanged();

private:
    void ApplySafeArea();

    const bool _ignoreY;
    QPointF _anchorMin{0, 0};
    QPointF _anchorMax{1, 1};
    /// A display without a size is reported once, not every frame.
    bool _reportedEmptyDisplay = false;
};

}  // namespace toytrain::screens
