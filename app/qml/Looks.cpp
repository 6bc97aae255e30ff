/*
 * Turns engine light states into "#rrggbb" strings and toy target names into icon names for QML
 * and C++ callers. The array of lit states decides which entries the colour map gets, while the
 * switch supplies their values, so a new light has to be entered in both. A value with no answer
 * gives an empty string rather than an exception.
 */
#include "app/qml/Looks.h"

#include "common/Errors.h"
#include "common/Log.h"
#include "ui/soundselection/ToyPictures.h"

namespace toytrain::app {

namespace {

using LightState = Looks::LightState;

// Off is left out because LightColourOf gives it an empty string, which would otherwise enter the
// map as a colour.
constexpr LightState LitLights[] = {LightState::Yellow,    LightState::Orange,      LightState::Red,
                                    LightState::Pink,      LightState::Purple,      LightState::Blue,
                                    LightState::Turquoise, LightState::BrightGreen, LightState::DeepGreen,
                                    LightState::White};

}  // namespace

QString Looks::LightColourOf(LightState light)
{
    switch (light) {
    case LightState::Yellow: return "#ffd23f";
    case LightState::Orange: return "#ff9f1c";
    case LightState::Red: return "#ff5c5c";
    case LightState::Pink: return "#ff7fc8";
    case LightState::Purple: return "#9b6bff";
    case LightState::Blue: return "#3d8bff";
    case LightState::Turquoise: return "#3fd6c8";
    case LightState::BrightGreen: return "#7dd66b";
    case LightState::DeepGreen: return "#3faf5a";
    case LightState::White: return "#ffffff";
    // With no default label, a compiler can warn about an enumerator that has no case. Off and
    // values outside the enum both reach the empty return.
    case LightState::Off: break;
    }
    return {};
}

QVariantMap Looks::lightColours() const
{
    QVariantMap colours;
    // QML must look a colour up by exactly the text ToString gives. The map sorts by key, so the
    // array's order is not kept.
    for (const LightState light : LitLights) colours.insert(QString::fromStdString(ToString(light)), LightColourOf(light));
    return colours;
}

QString Looks::toyPicture(const QString& soundTarget) const
{
    using soundselection::ToyPictures;
    const auto target = common::TryParseEnum<ToyPictures::SoundTarget>(soundTarget.toStdString());
    if (!target) {
        common::Log::Error("'{0}' is no SoundTarget.", soundTarget.toStdString());
        return {};
    }
    // A name that parses can still be refused by NameOf; catching the error here keeps it from
    // passing into the QML engine.
    try {
        return QString::fromStdString(ToyPictures::NameOf(*target));
    } catch (const common::ArgumentError& error) {
        common::Log::Error("{0}", error.what());
        return {};
    }
}

}  // namespace toytrain::app
