#pragma once

#include <string>

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "engine/Tweens.h"

namespace toytrain::soundselection {

/// One picture of the toy gallery: the toy's artwork, tinted white with `baseAlpha`, and over
/// it a white light-up drawn with `highlightAlpha`. The gallery places it.
class GalleryItem : public QObject {
    Q_OBJECT
    /// The toy's gallery picture ("gallery/depot_wash").
    Q_PROPERTY(QString picture READ picture CONSTANT)
    /// The picture's centre in the gallery's view coordinates.
    Q_PROPERTY(QPointF center READ center NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF size READ size NOTIFY layoutChanged)
    Q_PROPERTY(qreal baseAlpha READ baseAlpha NOTIFY lookChanged)
    Q_PROPERTY(qreal highlightAlpha READ highlightAlpha NOTIFY lookChanged)

public:
    explicit GalleryItem(std::string picture) : _picture(std::move(picture)) {}

    /// The horizontal position in the strip.
    float X() const { return _x; }
    void SetX(float x) { _x = x; }
    engine::Vector2 Size() const { return _size; }
    void SetSize(engine::Vector2 size);
    void SetCenter(engine::Vector2 viewCenter);

    void SetBaseAlpha(float alpha);
    void SetHighlightAlpha(float alpha);

    QString picture() const { return QString::fromStdString(_picture); }
    QPointF center() const { return {_center.x, _center.y}; }
    QSizeF size() const { return {_size.x, _size.y}; }
    float baseAlpha() const { return _baseAlpha; }
    float highlightAlpha() const { return _highlightAlpha; }

signals:
    void layoutChanged();
    void lookChanged();

private:
    std::string _picture;
    float _x = 0;
    engine::Vector2 _size;
    engine::Vector2 _center;
    float _baseAlpha = 1;
    float _highlightAlpha = 0;
};

}  // namespace toytrain::soundselection
