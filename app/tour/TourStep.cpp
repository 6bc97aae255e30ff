/*
 * Builds the ready-made waits, pairing a description with a check that reads the screen anew on
 * each call. The lambdas copy the scene names, so a wait can outlive the arguments it was made
 * from.
 */
#include "app/tour/TourStep.h"

#include "app/tour/TourScreen.h"

namespace toytrain::app {

TourWait TourWait::OnTop(const QString& scene)
{
    return {scene.toStdString() + " on top", [scene](const TourScreen& screen) { return screen.TopmostScene() == scene; }};
}

TourWait TourWait::AnyOnTop(const QStringList& scenes)
{
    return {"one of " + scenes.join(", ").toStdString() + " on top",
            [scenes](const TourScreen& screen) { return scenes.contains(screen.TopmostScene()); }};
}

// Also holds at once for a scene that was never shown.
TourWait TourWait::Gone(const QString& scene)
{
    return {scene.toStdString() + " gone", [scene](const TourScreen& screen) { return !screen.IsShown(scene); }};
}

TourWait TourWait::AppQuit()
{
    return {"the app quitting", [](const TourScreen& screen) { return screen.AppQuitting(); }};
}

}  // namespace toytrain::app
