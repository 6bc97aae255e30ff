/*
 * Builds the step lists for the portals, choosing them by engine status and, where the caller
 * supplies one, a sound. Most builders reduce the status to forward or backward through the two
 * helpers at the top; depot entry alone switches on the exact value. AddStep appends, so the order
 * of the calls is the order of the action. Each step joins a sound, the condition for moving on, a
 * light, an engine mode and an extra function. For a status outside both directions most builders
 * throw, but the cascade and canyon builders do not.
 */
#include "toytrain/protocol/PortalActionMessages.h"

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::protocol {

namespace {
using EngineStatus = TavoCommandMessage::EngineStatus;
using S = TavoCommandMessage::SoundID;
using C = StorePortalAction::NextStepCondition;
using LP = StorePortalAction::LightPattern;
using LC = StorePortalAction::LightColor;
using EM = StorePortalAction::EngineMode;
using MF = StorePortalAction::MiscFunction;

// Ignores the condition of the engine, so normal, slow and broken trains get the same action
// wherever this test makes the choice.
bool IsForward(EngineStatus status)
{
    return status == EngineStatus::NormalForward || status == EngineStatus::SlowForward ||
           status == EngineStatus::BrokenForward;
}

// Shares no value with IsForward, and together they cover the six named statuses. When both return
// false, the value was none of these, for example a number cast to the enumeration.
bool IsBackward(EngineStatus status)
{
    return status == EngineStatus::NormalBackward || status == EngineStatus::SlowBackward ||
           status == EngineStatus::BrokenBackward;
}

// Used by the depot entry, depot and blaze builders. The action text is set into the sentence, so
// "depot" gives "Cannot create a depot action for engine status ...". Being noreturn, it lets a
// builder end with this call and no return statement.
[[noreturn]] void ThrowCannotCreate(const char* action, EngineStatus status)
{
    throw common::ArgumentError(
        fmt::format("Cannot create a {0} action for engine status {1}.", action, ToString(status)));
}

// The counterpart for the wobble, turnpike, moonlit and dusk builders. It throws a different error
// type, so a caller that handles bad statuses from all builders has to expect both.
[[noreturn]] void ThrowStatusOutOfRange(EngineStatus status)
{
    throw common::ArgumentOutOfRangeError(
        "engineStatus",
        fmt::format("Specified argument was out of the range of valid values. (Parameter "
                    "'engineStatus', actual value {0})",
                    ToString(status)));
}
}  // namespace

StorePortalAction PortalActionMessages::CreateDepotEntryAction(EngineStatus engineStatus)
{
    StorePortalAction action;
    // There is no default label: the six named statuses all return inside the switch, and another
    // value drops out of it to the throw at the end.
    switch (engineStatus) {
    case EngineStatus::NormalForward:
    case EngineStatus::BrokenForward:
        // Normal and broken trains drive on: the middle step plays TrainRecord in the travel
        // direction, and the last keeps the motion with NoChange while silencing the sound and
        // restoring the light.
        return action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 3, 35, MF::None)
            .AddStep(S::TrainRecord, C::SoundEnd, LP::MysteryValue, 0, LC::Red, 10, EM::Forward, 8, 1, MF::None)
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::NoChange, 0, 1, MF::None);
    case EngineStatus::NormalBackward:
    case EngineStatus::BrokenBackward:
        return action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Backward, 3, 35, MF::None)
            .AddStep(S::TrainRecord, C::SoundEnd, LP::MysteryValue, 0, LC::Red, 10, EM::Backward, 8, 1, MF::None)
            .AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::NoChange, 0, 1, MF::None);
    // A slow train is brought to a halt instead: it keeps its motion for the first step, then
    // StopEmbedded1 plays, the light fades and the motor goes off. CreateDepotAction sets the
    // status to slow in the step that moves the train out.
    case EngineStatus::SlowForward:
        return action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::NoChange, 0, 20, MF::None)
            .AddStep(S::StopEmbedded1, C::SoundEnd | C::LightEnd, LP::ShortFadeOut, 1, LC::Red, 10, EM::Off, 0, 1, MF::None);
    case EngineStatus::SlowBackward:
        return action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::NoChange, 0, 15, MF::None)
            .AddStep(S::StopEmbedded1, C::SoundEnd | C::LightEnd, LP::ShortFadeOut, 1, LC::Red, 10, EM::Off, 0, 1, MF::None);
    }
    ThrowCannotCreate("depot entry", engineStatus);
}

StorePortalAction PortalActionMessages::CreateDepotAction(EngineStatus engineStatus, SoundID soundID)
{
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        // Four stages: drive in, stand in Washing mode while soundID plays, back out, stop. The
        // status becomes slow in the third step, together with the change to Backward.
        return action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 3, 13, MF::None)
            .AddStep(soundID, C::SoundEnd, LP::Pulsate, 15, LC::Blue, 1, EM::Washing, 0, 1, MF::None)
            .AddStep(S::BackingEmbedded1, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Backward, 5, 70, MF::SetEngineStatusToSlow)
            .AddStep(S::StopEmbedded1, C::SoundEnd | C::LightEnd, LP::ShortFadeOut, 1, LC::Red, 10, EM::Off, 0, 1, MF::None);
    }
    // A backward train skips the washing step, so soundID has no effect here. It stops, drives out
    // Forward with the status set to slow, and stops again.
    if (IsBackward(engineStatus)) {
        return action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::Off, 0, LC::Black, 0, EM::Off, 0, 2, MF::None)
            .AddStep(S::ForwardEmbedded1, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 5, 50, MF::SetEngineStatusToSlow)
            .AddStep(S::StopEmbedded1, C::SoundEnd | C::LightEnd, LP::ShortFadeOut, 1, LC::Red, 10, EM::Off, 0, 1, MF::None);
    }
    ThrowCannotCreate("depot", engineStatus);
}

StorePortalAction PortalActionMessages::CreateBlazeActionTunnelAction(EngineStatus engineStatus, SoundID soundID)
{
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        // Only this approach step depends on the direction; the sound and the final stop below are
        // shared. The backward case leaves the light alone and ends with 9 where this one has 18.
        action.AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 3, 18, MF::None);
    } else if (IsBackward(engineStatus)) {
        action.AddStep(S::StopPlaying, C::MotionEnd, LP::NoChange, 0, LC::Black, 0, EM::Forward, 3, 9, MF::None);
    } else {
        ThrowCannotCreate("blaze action tunnel", engineStatus);
    }
    action.AddStep(soundID, C::SoundEnd, LP::QuickBlink, 15, LC::Blue, 10, EM::Off, 0, 1, MF::None);
    // Built-in sounds play twice and the recorded one once. BlazeActionEmbedded1 gives four steps
    // (approach, sound, sound, stop), BlazeActionRecord three. The test is for this one id, so
    // another portal's recording would be played twice.
    if (soundID != S::BlazeActionRecord) {
        action.AddStep(soundID, C::SoundEnd, LP::QuickBlink, 15, LC::Blue, 10, EM::Off, 0, 1, MF::None);
    }
    return action.AddStep(S::StopPlaying, C::MotionEnd, LP::Off, 0, LC::Black, 0, EM::Off, 0, 1, MF::None);
}

// The sound starts with the crossing, and that step moves on at MotionEnd, not at SoundEnd.
// StopPlaying in the second step then cuts off whatever is still sounding. A status in neither
// direction yields an action without steps.
StorePortalAction PortalActionMessages::CreateCascadeBridgeAction(EngineStatus engineStatus, SoundID soundID)
{
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        action
            .AddStep(soundID, C::MotionEnd, LP::Pulsate, 15, LC::Orange, 10, EM::Forward, 2, 55, MF::SetEngineStatusToSlow)
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 8, 1, MF::None);
    } else if (IsBackward(engineStatus)) {
        action
            .AddStep(soundID, C::MotionEnd, LP::Pulsate, 15, LC::Orange, 10, EM::Backward, 2, 55, MF::SetEngineStatusToSlow)
            .AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Backward, 8, 1, MF::None);
    }
    return action;
}

StorePortalAction PortalActionMessages::CreateCascadeTunnelAction(EngineStatus engineStatus, SoundID soundID)
{
    StorePortalAction action;
    // The branches add only the opening step, which differs in nothing but the engine mode. With a
    // status in neither direction the action consists of the two closing steps alone, and soundID
    // is not used.
    if (IsForward(engineStatus)) {
        action.AddStep(soundID, C::MotionEnd, LP::QuickBlink, 15, LC::Blue, 10, EM::Forward, 8, 30, MF::None);
    } else if (IsBackward(engineStatus)) {
        action.AddStep(soundID, C::MotionEnd, LP::QuickBlink, 15, LC::Blue, 10, EM::Backward, 8, 30, MF::None);
    }
    // Both closing steps use NoChange, so the train keeps the motion that the opening step gave
    // it. The last one ends the sound and sets a steady white light for either direction.
    return action
        .AddStep(S::NoSound, C::SoundEnd, LP::QuickBlink, 15, LC::Purple, 10, EM::NoChange, 0, 1, MF::None)
        .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::NoChange, 0, 1, MF::None);
}

// The motor runs in the travel direction while soundID plays, and the second step keeps it running
// with NoChange. Only the light afterwards tells the directions apart: steady white for forward,
// blinking red for backward. Other statuses give an empty action.
StorePortalAction PortalActionMessages::CreateCanyonActionTunnelAction(EngineStatus engineStatus, SoundID soundID)
{
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        action
            .AddStep(soundID, C::SoundEnd, LP::QuickBlink, 15, LC::DarkGreen, 10, EM::Forward, 8, 1, MF::None)
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::NoChange, 0, 1, MF::None);
    } else if (IsBackward(engineStatus)) {
        action
            .AddStep(soundID, C::SoundEnd, LP::QuickBlink, 15, LC::DarkGreen, 10, EM::Backward, 8, 1, MF::None)
            .AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::NoChange, 0, 1, MF::None);
    }
    return action;
}

StorePortalAction PortalActionMessages::CreateWobbleTunnelAction(EngineStatus engineStatus, SoundID soundID)
{
    // The engine leaves the tunnel in the opposite direction.
    EM leaving = EM::Forward;
    // The backward case needs no assignment, because leaving already holds Forward. Other values
    // must be caught here, or they would be treated as backward trains.
    if (IsForward(engineStatus)) {
        leaving = EM::Backward;
    } else if (!IsBackward(engineStatus)) {
        ThrowStatusOutOfRange(engineStatus);
    }
    // The train first halts with its light off. The sound step then sets the reversed motion, so a
    // train that came in forward rolls out backward while soundID plays.
    return StorePortalAction()
        .AddStep(S::StopPlaying, C::MotionEnd, LP::Off, 0, LC::Black, 0, EM::Off, 0, 3, MF::None)
        .AddStep(soundID, C::SoundEnd, LP::Pulsate, 15, LC::Orange, 10, leaving, 8, 1, MF::None);
}

StorePortalAction PortalActionMessages::CreateTurnpikeOpenAction(EngineStatus engineStatus)
{
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        return action
            .AddStep(S::StopEmbedded1, C::SoundEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Off, 0, 1, MF::None)
            .AddStep(S::ForwardEmbedded1, C::SoundEnd, LP::NoChange, 0, LC::Black, 0, EM::NoChange, 0, 1, MF::None);
    }
    // The train is stopped, sent Forward with its light still blinking red, and switched off. The
    // middle step moves on at MotionEnd, so the length of its sound does not decide when the train
    // stops.
    if (IsBackward(engineStatus)) {
        return action
            .AddStep(S::StopEmbedded1, C::SoundEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Off, 0, 1, MF::None)
            .AddStep(S::ForwardEmbedded1, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Forward, 8, 12, MF::None)
            .AddStep(S::NoSound, C::MotionEnd, LP::Off, 0, LC::Black, 0, EM::Off, 0, 1, MF::None);
    }
    ThrowStatusOutOfRange(engineStatus);
}

StorePortalAction PortalActionMessages::CreateTurnpikeClosedAction(EngineStatus engineStatus)
{
    EM direction = EM::Forward;
    if (IsBackward(engineStatus)) {
        direction = EM::Backward;
    } else if (!IsForward(engineStatus)) {
        ThrowStatusOutOfRange(engineStatus);
    }
    // The chosen direction is used twice, before and after the turnpike sound; the middle step
    // keeps the motion through NoChange. The status is already slow from the first step on.
    return StorePortalAction()
        .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::DarkGreen, 10, direction, 3, 3, MF::SetEngineStatusToSlow)
        .AddStep(S::TurnpikeEmbedded, C::SoundEnd, LP::NoChange, 0, LC::Black, 0, EM::NoChange, 0, 1, MF::None)
        .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, direction, 8, 1, MF::None);
}

StorePortalAction PortalActionMessages::CreateMoonlitStationAction(EngineStatus engineStatus, SoundID soundID)
{
    // Compares with this portal's own recording only. A built-in sound makes four steps in either
    // direction, MoonlitStationRecorded three.
    const bool playTwice = soundID != S::MoonlitStationRecorded;
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        // The train stands before the sound begins, and the sound steps keep it so with NoChange.
        // The last step sends it on Forward.
        action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Off, 0, 1, MF::None)
            .AddStep(soundID, C::SoundEnd, LP::MysteryValue, 0, LC::Red, 10, EM::NoChange, 0, 1, MF::None);
        if (playTwice) {
            action.AddStep(soundID, C::SoundEnd, LP::NoChange, 0, LC::Black, 10, EM::NoChange, 0, 1, MF::None);
        }
        return action.AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 8, 1, MF::None);
    }
    if (IsBackward(engineStatus)) {
        // Here the first step still drives Backward, and the motor goes off with the first sound
        // step. The repeat must use NoChange, or the train would move before the sound has ended.
        action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Backward, 8, 3, MF::None)
            .AddStep(soundID, C::SoundEnd, LP::MysteryValue, 0, LC::Red, 10, EM::Off, 0, 1, MF::None);
        if (playTwice) {
            action.AddStep(soundID, C::SoundEnd, LP::NoChange, 0, LC::Black, 10, EM::NoChange, 0, 1, MF::None);
        }
        return action.AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Backward, 8, 1, MF::None);
    }
    ThrowStatusOutOfRange(engineStatus);
}

// Both steps drive in the travel direction; the first also sets the status to slow, and the second
// changes only the numbers 3 and 70 to 8 and 1. The sound is silenced throughout, so no sound id
// is taken.
StorePortalAction PortalActionMessages::CreateMoonlitEntryAction(EngineStatus engineStatus)
{
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        return action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 3, 70, MF::SetEngineStatusToSlow)
            .AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 8, 1, MF::None);
    }
    if (IsBackward(engineStatus)) {
        return action
            .AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Backward, 3, 70, MF::SetEngineStatusToSlow)
            .AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Backward, 8, 1, MF::None);
    }
    ThrowStatusOutOfRange(engineStatus);
}

StorePortalAction PortalActionMessages::CreateMoonlitPlatformAction(EngineStatus engineStatus)
{
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        // The direction matters for the approach alone, with 22 for forward and 10 for backward.
        // From the first platform sound on, the steps are the same.
        action.AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::Red, 10, EM::Forward, 3, 22, MF::None);
    } else if (IsBackward(engineStatus)) {
        action.AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::Red, 10, EM::Backward, 3, 10, MF::None);
    } else {
        ThrowStatusOutOfRange(engineStatus);
    }
    // MoonlitPlatformEmbedded is the fixed sound here, so it plays twice without a test for a
    // recording. The motor goes off with the first playing, and the train stays at the platform at
    // the end.
    return action
        .AddStep(S::MoonlitPlatformEmbedded, C::SoundEnd, LP::NoChange, 0, LC::Black, 10, EM::Off, 0, 1, MF::None)
        .AddStep(S::MoonlitPlatformEmbedded, C::SoundEnd, LP::NoChange, 0, LC::Black, 10, EM::NoChange, 0, 1, MF::None)
        .AddStep(S::StopPlaying, C::MotionEnd, LP::Off, 0, LC::Black, 0, EM::Off, 0, 1, MF::None);
}

// Unlike at the moonlit station, the train does not stop: the first sound step sets the motion and
// the optional repeat keeps it. DuskTunnelEmbedded1 gives three steps, DuskTunnelRecorded two.
StorePortalAction PortalActionMessages::CreateDuskTunnelAction(EngineStatus engineStatus, SoundID soundID)
{
    const bool playTwice = soundID != S::DuskTunnelRecorded;
    StorePortalAction action;
    if (IsForward(engineStatus)) {
        action.AddStep(soundID, C::SoundEnd, LP::MysteryValue, 0, LC::Red, 10, EM::Forward, 8, 1, MF::None);
        if (playTwice) {
            action.AddStep(soundID, C::SoundEnd, LP::NoChange, 0, LC::Black, 10, EM::NoChange, 0, 1, MF::None);
        }
        return action.AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 8, 1, MF::None);
    }
    if (IsBackward(engineStatus)) {
        action.AddStep(soundID, C::SoundEnd, LP::MysteryValue, 0, LC::Red, 10, EM::Backward, 8, 1, MF::None);
        if (playTwice) {
            action.AddStep(soundID, C::SoundEnd, LP::NoChange, 0, LC::Black, 10, EM::NoChange, 0, 1, MF::None);
        }
        // Silences the sound and sets the travel mode again, with the blinking red light in place
        // of the steady white one used for forward.
        return action.AddStep(S::StopPlaying, C::MotionEnd, LP::QuickBlink, 15, LC::Red, 10, EM::Backward, 8, 1, MF::None);
    }
    ThrowStatusOutOfRange(engineStatus);
}

}  // namespace toytrain::protocol
