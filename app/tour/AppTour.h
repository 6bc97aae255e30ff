#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/panel/SimulatorPanel.h"
#include "app/tour/Tour.h"
#include "app/tour/TourEngine.h"
#include "app/tour/TourStep.h"

namespace toytrain::app {

/// The app's tour against the simulated engine: start-up to quit through every screen, and the
/// error dialogs the simulator's faults provoke. Later screens add rows here.
class AppTour {
public:
    /// The frame budget, from the tour measured on the stepped clock (the same in every language:
    /// 18693 frames for 101 pictures, 185.1 per picture; without the voice 15207 frames for 93,
    /// 163.5 per picture), with about 8 % of room; the tour has grown since to 19881 frames for
    /// 113 pictures, 175.9 per picture.
    static constexpr int FramesPerPicture = 200;
    static constexpr int Frames = 20000;
    static constexpr int FramesWithoutVoice = 16500;
    /// Over the stand-in, on the wall clock: 3615 frames (60.3 s) for 31 pictures, 116.6 per
    /// picture, with about a third of room for a busy machine.
    static constexpr int FramesPerPictureOverBluez = 160;
    static constexpr int FramesOverBluez = 4800;

    /// The faults are pressed on `panel`, which must outlive the steps; `pauseAndResume` sends
    /// the app to the background and brings it back, as a child leaving it and coming back does.
    /// Without `withVoice` the steps that record a voice are left out.
    static std::vector<TourStep> Steps(SimulatorPanel& panel, const std::function<void()>& pauseAndResume,
                                       bool withVoice = true);
    /// The part of the tour that a real Bluetooth stack can take, against an engine in another
    /// process (the stand-in bluetoothd's): the first screens, the connection, driving and the
    /// light, and (`withVoice`) one take to its confirmation, then out of the app. Its rows are
    /// the same as the whole tour's. `engine` is read only while a step waits on it.
    static std::vector<TourStep> BluezSteps(std::shared_ptr<const TourEngine> engine, bool withVoice = true);
    /// The engine frames the tour may take, measured on the stepped clock with some room
    /// (`FramesPerPicture`, `Frames`).
    static Tour::Budget FrameBudget(bool withVoice = true);
    /// The frames the tour over the stand-in may take: it runs on the wall clock, one frame per
    /// sixtieth of a second, so this bounds its time (without the voice it takes fewer).
    static Tour::Budget FrameBudgetOverBluez();
    /// 12 mm on every screen a child uses, 9 mm on the parents' screens; the lever's nine
    /// position areas tile the lever, which is the child's target.
    static Tour::TargetRule TargetRule();
    /// The look checks' facts: the tutorial's cut-out (which shields what lies under it), its
    /// cards and the controls its steps explain; the lever's position areas tile the lever.
    static TourScreen::LookRule LookRule();
};

}  // namespace toytrain::app
