#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace toytrain::app {

/// The device a window shows, for the looks of every scene: sizes in millimetres become window
/// pixels through `pixelsPerMm`. The window stands for the whole screen of a phone (or tablet)
/// of a known size and density, whatever its size on the desktop.
class DisplayMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DisplayMetrics is made by the app.")
    Q_PROPERTY(qreal pixelsPerMm READ pixelsPerMm NOTIFY changed)
    Q_PROPERTY(qreal width READ width NOTIFY changed)
    Q_PROPERTY(qreal height READ height NOTIFY changed)
    Q_PROPERTY(QRectF safeArea READ safeArea NOTIFY changed)
    Q_PROPERTY(bool isTablet READ isTablet CONSTANT)
    /// How far a pressed finger moves, in window pixels, before the press is a drag.
    Q_PROPERTY(qreal dragDistance READ dragDistance CONSTANT)

public:
    /// A device's screen in landscape: its pixels and its density.
    struct Profile {
        int widthPixels;
        int heightPixels;
        qreal dpi;
        bool tablet;
    };
    static constexpr Profile Phone{1920, 1080, 420, false};
    static constexpr Profile Tablet{2048, 1536, 264, true};

    explicit DisplayMetrics(Profile profile, QObject* parent = nullptr);

    const Profile& profile() const { return _profile; }
    qreal pixelsPerMm() const;
    qreal width() const { return _width; }
    qreal height() const { return _height; }
    /// On a desktop the whole window is safe.
    QRectF safeArea() const { return {0, 0, _width, _height}; }
    bool isTablet() const { return _profile.tablet; }
    /// The platform's drag distance.
    static qreal dragDistance();

    /// The window's new size, in its own (logical) pixels.
    void setWindowSize(qreal width, qreal height);

signals:
    void changed();

private:
    Profile _profile;
    qreal _width;
    qreal _height;
};

}  // namespace toytrain::app
