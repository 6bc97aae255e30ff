#pragma once

#include <QString>

#include "ui/navigation/Button.h"

namespace toytrain::navigation {

/// The choice button of a sound set: a selected and an unselected look (the disabled picture is
/// the same for both), and it grows when selected. Its face, set up with the button, is the
/// picture of the sound it chooses on a disc of its colour.
class SoundSkinButton : public toytrain::navigation::Button {
    Q_OBJECT
    Q_PROPERTY(bool selected READ selected NOTIFY lookChanged)
    /// Width and height in view units.
    Q_PROPERTY(double size READ size NOTIFY lookChanged)
    /// The artwork's name of the face's picture ("sounds/set_sun"); empty until it is set up.
    Q_PROPERTY(QString picture READ picture NOTIFY faceChanged)
    /// The face's disc, "#rrggbb".
    Q_PROPERTY(QString colour READ colour NOTIFY faceChanged)

public:
    static constexpr double SelectedSize = 140.0;
    static constexpr double UnselectedSize = 120.0;

    bool selected() const { return _isSelected; }
    /// Stores the value and refreshes the look and size.
    void SetIsSelected(bool selected);

    double size() const { return _isSelected ? SelectedSize : UnselectedSize; }

    QString picture() const { return _picture; }
    QString colour() const { return _colour; }
    void SetFace(const QString& picture, const QString& colour);

signals:
    void lookChanged();
    void faceChanged();

private:
    bool _isSelected = false;
    QString _picture;
    QString _colour;
};

}  // namespace toytrain::navigation
