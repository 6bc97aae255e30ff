#pragma once

#include <string>

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "engine/Tweens.h"

namespace toytrain::soundselection {

/// One toy button of the carousel: its picture, whether it is the chosen toy (the chosen look
/// has no pressed picture of its own), its size and its place. The carousel places it.
class ToySelectionItem : public QObject {
    Q_OBJECT
    /// The toy's picture ("toys/depot_wash").
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(bool selected READ selected NOTIFY lookChanged)
    Q_PROPERTY(QSizeF size READ size NOTIFY lookChanged)
    /// The button's centre in the carousel's view coordinates.
    Q_PROPERTY(QPointF center READ center NOTIFY layoutChanged)

public:
    ToySelectionItem(std::string picture, float x) : _picture(std::move(picture)), _x(x) {}

    bool selected() const { return _isSelected; }
    /// Stores the flag and the size that goes with it.
    void SetSelected(bool selected, engine::Vector2 size);
    engine::Vector2 Size() const { return _size; }

    /// The horizontal position in the strip.
    float X() const { return _x; }
    void SetX(float x) { _x = x; }
    void SetCenter(engine::Vector2 viewCenter);

    QString picture() const { return QString::fromStdString(_picture); }
    QSizeF size() const { return {_size.x, _size.y}; }
    QPointF center() const { return {_center.x, _center.y}; }

signals:
    void lookChanged();
    void layoutChanged();

private:
    std::string _picture;
    float _x;
    bool _isSelected = false;
    engine::Vector2 _size;
    engine::Vector2 _center;
};

}  // namespace toytrain::soundselection
