#pragma once

#include <optional>

#include <QObject>
#include <QSizeF>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/TaskRunner.h"
#include "engine/Tweens.h"

namespace toytrain::soundselection {

/// Sizes full-screen artwork so that its authored area of interest fills a rectangle of the
/// area's aspect ratio inside the space the view gives it, and reports the size at which the
/// whole artwork must be drawn. Sizes are `Vector2`s of width (x) and height (y).
class AreaOfInterestFitter : public QObject, public engine::Component {
    Q_OBJECT
    /// The space the view gives the fitter's rectangle; the view reports it.
    Q_PROPERTY(QSizeF parentSize READ parentSize WRITE setParentSize NOTIFY layoutChanged)
    /// The rectangle the area of interest fills.
    Q_PROPERTY(QSizeF fitterSize READ fitterSize NOTIFY layoutChanged)
    /// The size of the whole artwork last reported.
    Q_PROPERTY(QSizeF pictureSize READ pictureSize NOTIFY layoutChanged)

public:
    /// How the rectangle of the area's ratio sits in the parent: inside it, or covering it.
    enum class AspectMode { FitInParent, EnvelopeParent };

    /// Refuses an area of interest or artwork without a positive width and height.
    AreaOfInterestFitter(engine::Vector2 fullTextureSize, engine::Vector2 areaOfInterest,
                         AspectMode aspectMode = AspectMode::FitInParent);

    /// Raised with the size of the whole artwork.
    common::Event<engine::Vector2> SizeChanged;

    /// The largest (fit) or smallest (envelope) rectangle of the ratio width / height for the parent.
    static engine::Vector2 FitRect(engine::Vector2 parent, float aspectRatio, AspectMode mode);
    /// The artwork's size for its area of interest to cover `rect`: rect × full / area.
    static engine::Vector2 PictureSizeFor(engine::Vector2 rect, engine::Vector2 fullTextureSize,
                                          engine::Vector2 areaOfInterest);

    /// A new screen resolution recomputes the size one frame later (also in the first frame).
    void Update() override;
    /// Computes the size and raises `SizeChanged` when someone listens.
    void UpdateSize();

    /// A new parent size counts as a new resolution: the view lays out after the frame.
    void SetParentSize(engine::Vector2 size);
    engine::Vector2 FitterSize() const;
    engine::Vector2 PictureSize() const { return _pictureSize; }

    QSizeF parentSize() const { return {_parentSize.x, _parentSize.y}; }
    void setParentSize(const QSizeF& size);
    QSizeF fitterSize() const;
    QSizeF pictureSize() const { return {_pictureSize.x, _pictureSize.y}; }

signals:
    void layoutChanged();

private:
    engine::Task UpdateSizeAfterAFrame();
    void ScheduleUpdate();

    engine::Vector2 _fullTextureSize;
    engine::Vector2 _areaOfInterest;
    AspectMode _aspectMode;
    engine::Vector2 _parentSize;
    engine::Vector2 _pictureSize;
    std::optional<engine::Vector2> _appliedResolution;
    std::optional<engine::TaskHandle> _pendingUpdate;
};

}  // namespace toytrain::soundselection
