// The name tables of the protocol enumerations, each in declaration order.
#include "toytrain/protocol/PressKeyNotifyReader.h"
#include "toytrain/protocol/StorePortalAction.h"
#include "toytrain/protocol/TagChangeNotifyReader.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "toytrain/protocol/TavoCommandMessageType.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "toytrain/protocol/TrainStatusResponseReader.h"

namespace toytrain::protocol {

// Short form for the tables below, undefined again after the last one. Each function aliases its
// own enumeration as E, so the entries can be written as bare value names.
#define Named(value) TOYTRAIN_NAMED(value)

// The parameter has no name because its value is never read: its type alone picks the overload. A
// new enumeration therefore needs its own NameTable function, and passing any value of the type
// gives the whole table.
std::span<const common::EnumName<TavoCommandMessageType>> NameTable(TavoCommandMessageType)
{
    using E = TavoCommandMessageType;
    // Must stay static: the function returns a view of this array, and an automatic array would be
    // gone when the caller reads it. The same holds for the other tables.
    static constexpr common::EnumName<E> entries[] = {
        Named(SendMessage),
        Named(TimeDelay),
        Named(WaitForResponse),
    };
    // The array converts to a span that takes its length from the type, so adding an entry needs
    // no count to be updated.
    return entries;
}

// Covers both directions of traffic in one enumeration. Six names ending in Request have a partner
// ending in Response, listed in the same order; the two Notify names stand between the groups.
// RemoteControl and the sound and light commands before the requests have no response name.
std::span<const common::EnumName<TavoMessageIdentifier>> NameTable(TavoMessageIdentifier)
{
    using E = TavoMessageIdentifier;
    static constexpr common::EnumName<E> entries[] = {
        Named(RemoteControl),
        Named(SetLightColor),
        Named(PlayRecordedSound),
        Named(RecordSoundById),
        Named(RecordSoundByAddress),
        Named(PlaySoundByID),
        Named(StorePortalActionRequest),
        Named(TrainStatusRequest),
        Named(TagConfigureRequest),
        Named(FirmwareVersionRequest),
        Named(ChangeSoundRequest),
        Named(FactoryResetRequest),
        Named(PressKeyNotify),
        Named(DetectTagChangeStepNotify),
        Named(StorePortalActionResponse),
        Named(TrainStatusResponse),
        Named(TagConfigureResponse),
        Named(FirmwareVersionResponse),
        Named(ChangeSoundResponse),
        Named(FactoryResetResponse),
    };
    return entries;
}

// Neutral comes first and is followed by eight numbered speeds, so the position in the table
// matches the digit in the name: Speed3 is at index 3.
std::span<const common::EnumName<TavoCommandMessage::RemoteControlSpeed>> NameTable(TavoCommandMessage::RemoteControlSpeed)
{
    using E = TavoCommandMessage::RemoteControlSpeed;
    static constexpr common::EnumName<E> entries[] = {
        Named(Neutral),
        Named(Speed1),
        Named(Speed2),
        Named(Speed3),
        Named(Speed4),
        Named(Speed5),
        Named(Speed6),
        Named(Speed7),
        Named(Speed8),
    };
    return entries;
}

// Forward is also a name in the SoundTarget and EngineMode tables. A name identifies a value only
// together with its enumeration, so text stored without the type is ambiguous.
std::span<const common::EnumName<TavoCommandMessage::RemoteControlDirection>> NameTable(TavoCommandMessage::RemoteControlDirection)
{
    using E = TavoCommandMessage::RemoteControlDirection;
    static constexpr common::EnumName<E> entries[] = {
        Named(Forward),
        Named(Backward),
    };
    return entries;
}

// Close to the LightColor table of StorePortalAction but not interchangeable with it: the first
// entry here is Off where that one has Black, and DeepGreen stands where that one has DarkGreen.
// The other nine names are equal.
std::span<const common::EnumName<TavoCommandMessage::LightState>> NameTable(TavoCommandMessage::LightState)
{
    using E = TavoCommandMessage::LightState;
    static constexpr common::EnumName<E> entries[] = {
        Named(Off),
        Named(Yellow),
        Named(Orange),
        Named(Red),
        Named(Pink),
        Named(Purple),
        Named(Blue),
        Named(Turquoise),
        Named(BrightGreen),
        Named(DeepGreen),
        Named(White),
    };
    return entries;
}

// Train events come first, then AllSoundTargets, then the portals. AllSoundTargets is an ordinary
// entry, so code that walks the table to offer single targets meets it as well.
std::span<const common::EnumName<TavoCommandMessage::SoundTarget>> NameTable(TavoCommandMessage::SoundTarget)
{
    using E = TavoCommandMessage::SoundTarget;
    static constexpr common::EnumName<E> entries[] = {
        Named(Forward),
        Named(Stop),
        Named(Backing),
        Named(Crash),
        Named(Repair),
        Named(Celebrate),
        Named(Station),
        Named(Horn),
        Named(AllSoundTargets),
        Named(DepotEntry),
        Named(DepotWash),
        Named(DepotWorkShop),
        Named(BlazeActionTunnel),
        Named(CascadeBridge),
        Named(CascadeTunnel),
        Named(CanyonActionTunnel),
        Named(WobbleTunnel),
        Named(TurnpikeOpen),
        Named(TurnpikeClosed),
        Named(MoonlitEntry),
        Named(MoonlitPlatform),
        Named(MoonlitStation),
        Named(DuskTunnel),
    };
    return entries;
}

// Holds the same fourteen portal names that follow AllSoundTargets in the SoundTarget table, but
// in another order. The fourth is CascadeBridge here and BlazeActionTunnel there, and the turnpike
// pair is swapped, so match the two by name and not by position.
std::span<const common::EnumName<TavoCommandMessage::TagID>> NameTable(TavoCommandMessage::TagID)
{
    using E = TavoCommandMessage::TagID;
    static constexpr common::EnumName<E> entries[] = {
        Named(DepotEntry),
        Named(DepotWash),
        Named(DepotWorkShop),
        Named(CascadeBridge),
        Named(CascadeTunnel),
        Named(CanyonActionTunnel),
        Named(BlazeActionTunnel),
        Named(WobbleTunnel),
        Named(TurnpikeClosed),
        Named(TurnpikeOpen),
        Named(MoonlitEntry),
        Named(MoonlitStation),
        Named(MoonlitPlatform),
        Named(DuskTunnel),
    };
    return entries;
}

// RecordedSound closes this list after five numbered skins. StationSoundId has an entry of the
// same name, which belongs to a different type.
std::span<const common::EnumName<TavoCommandMessage::SoundSkin>> NameTable(TavoCommandMessage::SoundSkin)
{
    using E = TavoCommandMessage::SoundSkin;
    static constexpr common::EnumName<E> entries[] = {
        Named(Skin1),
        Named(Skin2),
        Named(Skin3),
        Named(Skin4),
        Named(Skin5),
        Named(RecordedSound),
    };
    return entries;
}

// RecordedSound is not last here: StationTokyo and StationSpace follow it. Code that treats the
// entries before it as the full set of built-in stations would miss those two.
std::span<const common::EnumName<TavoCommandMessage::StationSoundId>> NameTable(TavoCommandMessage::StationSoundId)
{
    using E = TavoCommandMessage::StationSoundId;
    static constexpr common::EnumName<E> entries[] = {
        Named(StationMalmoe),
        Named(StationBerlin),
        Named(StationLondon),
        Named(StationParis),
        Named(StationNewYork),
        Named(RecordedSound),
        Named(StationTokyo),
        Named(StationSpace),
    };
    return entries;
}

// The spelling of recorded sounds varies: the train, washing, workshop and blaze names end in
// Record, while the cascade, canyon, wobble, moonlit and dusk names end in Recorded. Sounds with a
// single embedded version, such as TurnpikeEmbedded, carry no number. Text that must match an
// entry has to follow these spellings exactly.
std::span<const common::EnumName<TavoCommandMessage::SoundID>> NameTable(TavoCommandMessage::SoundID)
{
    using E = TavoCommandMessage::SoundID;
    static constexpr common::EnumName<E> entries[] = {
        Named(NoSound),
        Named(PowerOn),
        Named(PowerOff),
        Named(ForwardEmbedded1),
        Named(StopEmbedded1),
        Named(BackingEmbedded1),
        Named(ForwardRecord),
        Named(StopRecord),
        Named(BackingRecord),
        Named(CrashRecord),
        Named(RepairRecord),
        Named(CelebrationRecord),
        Named(StationRecord),
        Named(TrainRecord),
        Named(WashingStationForwardEmbedded1),
        Named(WashingStationForwardEmbedded2),
        Named(WashingStationForwardEmbedded3),
        Named(WashingStationForwardRecord),
        Named(WorkshopForwardEmbedded1),
        Named(WorkshopForwardEmbedded2),
        Named(WorkshopForwardEmbedded3),
        Named(WorkshopForwardRecord),
        Named(BlazeActionEmbedded1),
        Named(BlazeActionEmbedded2),
        Named(BlazeActionEmbedded3),
        Named(BlazeActionRecord),
        Named(CascadeBridgeEmbedded),
        Named(CascadeTunnelEmbedded1),
        Named(CascadeTunnelEmbedded2),
        Named(CascadeTunnelEmbedded3),
        Named(CascadeTunnelRecorded),
        Named(CanyonActionTunnelEmbedded1),
        Named(CanyonActionTunnelEmbedded2),
        Named(CanyonActionTunnelEmbedded3),
        Named(CanyonActionTunnelRecorded),
        Named(WobbleTunnelEmbedded1),
        Named(WobbleTunnelEmbedded2),
        Named(WobbleTunnelEmbedded3),
        Named(WobbleTunnelRecorded),
        Named(TurnpikeEmbedded),
        Named(MoonlitStationEmbedded1),
        Named(MoonlitStationEmbedded2),
        Named(MoonlitStationEmbedded3),
        Named(MoonlitStationRecorded),
        Named(MoonlitPlatformEmbedded),
        Named(DuskTunnelEmbedded1),
        Named(DuskTunnelEmbedded2),
        Named(DuskTunnelEmbedded3),
        Named(DuskTunnelRecorded),
        Named(StopPlaying),
        Named(SilenceHack),
    };
    return entries;
}

// The second name is Fail, not Failure or Failed; text compared with the table needs that form.
std::span<const common::EnumName<TavoCommandMessage::ChangeSoundResponseSuccessStatus>> NameTable(TavoCommandMessage::ChangeSoundResponseSuccessStatus)
{
    using E = TavoCommandMessage::ChangeSoundResponseSuccessStatus;
    static constexpr common::EnumName<E> entries[] = {
        Named(Success),
        Named(Fail),
    };
    return entries;
}

// Three forward statuses are followed by the same three backward. PortalActionMessages sorts
// exactly these six into its forward and backward groups, so a name added here also needs a place
// there.
std::span<const common::EnumName<TavoCommandMessage::EngineStatus>> NameTable(TavoCommandMessage::EngineStatus)
{
    using E = TavoCommandMessage::EngineStatus;
    static constexpr common::EnumName<E> entries[] = {
        Named(NormalForward),
        Named(SlowForward),
        Named(BrokenForward),
        Named(NormalBackward),
        Named(SlowBackward),
        Named(BrokenBackward),
    };
    return entries;
}

// PowerOff is the one entry without the Key ending, and SoundID has an entry with the same text.
std::span<const common::EnumName<PressKeyNotifyReader::TrainKey>> NameTable(PressKeyNotifyReader::TrainKey)
{
    using E = PressKeyNotifyReader::TrainKey;
    static constexpr common::EnumName<E> entries[] = {
        Named(PowerOff),
        Named(StopKey),
        Named(ForwardKey),
        Named(BackwardKey),
    };
    return entries;
}

// None is listed like the tags, so a walk over the table also yields the case without a tag.
std::span<const common::EnumName<TagChangeNotifyReader::TagChange>> NameTable(TagChangeNotifyReader::TagChange)
{
    using E = TagChangeNotifyReader::TagChange;
    static constexpr common::EnumName<E> entries[] = {
        Named(None),
        Named(StationTag),
        Named(StopTag),
        Named(ReverseTag),
        Named(CrashTag),
        Named(RepairTag),
    };
    return entries;
}

// Resembles EngineStatus with a washing entry added to each direction. That shifts the positions:
// NormalBackward is at index 4 here and at index 3 there, so a position in one table cannot be
// used in the other.
std::span<const common::EnumName<TrainStatusResponseReader::CurrentMotorStatus>> NameTable(TrainStatusResponseReader::CurrentMotorStatus)
{
    using E = TrainStatusResponseReader::CurrentMotorStatus;
    static constexpr common::EnumName<E> entries[] = {
        Named(NormalForward),
        Named(SlowForward),
        Named(BrokenForward),
        Named(WashingForward),
        Named(NormalBackward),
        Named(SlowBackward),
        Named(BrokenBackward),
        Named(WashingBackward),
    };
    return entries;
}

// Lists single conditions only. The depot actions join SoundEnd and LightEnd with the | operator,
// and such a combination has no entry of its own.
std::span<const common::EnumName<StorePortalAction::NextStepCondition>> NameTable(StorePortalAction::NextStepCondition)
{
    using E = StorePortalAction::NextStepCondition;
    static constexpr common::EnumName<E> entries[] = {
        Named(SoundEnd),
        Named(LightEnd),
        Named(MotionEnd),
    };
    return entries;
}

// None marks a step without an extra function; the portal actions pass it wherever they do not set
// the engine status to slow.
std::span<const common::EnumName<StorePortalAction::MiscFunction>> NameTable(StorePortalAction::MiscFunction)
{
    using E = StorePortalAction::MiscFunction;
    static constexpr common::EnumName<E> entries[] = {
        Named(None),
        Named(KeepLoopingSound),
        Named(SetEngineStatusToBroken),
        Named(SetEngineStatusToSlow),
    };
    return entries;
}

// NoChange and Off are separate entries: the first leaves the running light as it is, the second
// ends it. A Long form exists for the fade in and out only, not for the single fades.
std::span<const common::EnumName<StorePortalAction::LightPattern>> NameTable(StorePortalAction::LightPattern)
{
    using E = StorePortalAction::LightPattern;
    static constexpr common::EnumName<E> entries[] = {
        Named(SlowBlink),
        Named(Blink),
        Named(QuickBlink),
        Named(Flash),
        Named(Irregular),
        Named(ShortFadeInOut),
        Named(FadeInOut),
        Named(LongFadeInOut),
        Named(ShortFadeOut),
        Named(FadeOut),
        Named(ShortFadeIn),
        Named(FadeIn),
        Named(SteadyOn),
        Named(Pulsate),
        Named(NoChange),
        Named(Off),
        Named(MysteryValue),
    };
    return entries;
}

// Black takes the first place, and the portal actions pair it with the patterns Off and NoChange,
// where no colour is to be shown.
std::span<const common::EnumName<StorePortalAction::LightColor>> NameTable(StorePortalAction::LightColor)
{
    using E = StorePortalAction::LightColor;
    static constexpr common::EnumName<E> entries[] = {
        Named(Black),
        Named(Yellow),
        Named(Orange),
        Named(Red),
        Named(Pink),
        Named(Purple),
        Named(Blue),
        Named(Turquoise),
        Named(BrightGreen),
        Named(DarkGreen),
        Named(White),
    };
    return entries;
}

// NoChange and Off differ as they do for the lights: a step with NoChange keeps the motion set by
// an earlier step, while Off stops it. BrokenForward and BrokenBackward also occur in
// EngineStatus, as values of another type.
std::span<const common::EnumName<StorePortalAction::EngineMode>> NameTable(StorePortalAction::EngineMode)
{
    using E = StorePortalAction::EngineMode;
    static constexpr common::EnumName<E> entries[] = {
        Named(Forward),
        Named(Backward),
        Named(NoChange),
        Named(Off),
        Named(BrokenForward),
        Named(BrokenBackward),
        Named(Washing),
    };
    return entries;
}

#undef Named

}  // namespace toytrain::protocol
