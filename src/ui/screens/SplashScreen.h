#pragma once

#include <QObject>
#include <QString>

#include "ui/navigation/AbstractScreen.h"

namespace toytrain::screens {

/// The first scene: keeps the display awake, wakes the app-wide train facade, fades the logo in
/// and after 2.5 seconds goes on to the main menu (every permission granted) or adds the
/// permissions screen over itself.
class SplashScreen : public QObject, public navigation::AbstractScreen {
    Q_OBJECT
    /// The animation the view runs: empty, then "FadeIn".
    Q_PROPERTY(QString animatorTrigger READ animatorTrigger NOTIFY animatorTriggerChanged)

public:
    static constexpr const char* AnimatorFadeInTrigger = "FadeIn";
    /// Game-time seconds the splash stays.
    static constexpr float SplashSeconds = 2.5f;

    QString animatorTrigger() const { return _animatorTrigger; }
    /// The logo fills its region's height and sits this far from the region's corner, on both axes.
    Q_INVOKABLE double logoOffset(double logoHeight) const { return logoHeight / 3.0; }

signals:
    void animatorTriggerChanged();

protected:
    void Init() override;

private:
    static void GoOn();

    QString _animatorTrigger;
};

}  // namespace toytrain::screens
