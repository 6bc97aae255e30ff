/*
 * Checks the look-up tables of Looks: light colours, touch target sizes and toy pictures. The
 * colours are compared with those TrackView draws, so that both show a light alike.
 */
#include "app/qml/Looks.h"

#include <gtest/gtest.h>

#include "app/panel/TrackView.h"
#include "common/EnumNames.h"

namespace toytrain::app {
namespace {

using LightState = Looks::LightState;

TEST(LooksTest, EveryLitLightHasItsColourByNameAndTheTrackDrawsTheSame)
{
    const Looks looks;
    const QVariantMap colours = looks.lightColours();
    EXPECT_EQ(colours.size(), 10);
    // Going through the enum itself makes a new light without a colour fail here. Off is the one
    // state that must have none, and it is left out of the map too.
    for (const auto& entry : common::EnumEntries<LightState>()) {
        const QString name = QString::fromStdString(std::string(entry.name));
        if (entry.value == LightState::Off) {
            EXPECT_FALSE(colours.contains(name));
            EXPECT_TRUE(Looks::LightColourOf(entry.value).isEmpty());
            continue;
        }
        const QString colour = Looks::LightColourOf(entry.value);
        EXPECT_TRUE(colour.startsWith('#') && colour.size() == 7) << name.toStdString();
        EXPECT_EQ(colours.value(name).toString(), colour) << name.toStdString();
        // TrackView takes the light as its byte value, so the enum's numbers must agree with what
        // it expects.
        EXPECT_EQ(TrackView::ColourOf(static_cast<std::uint8_t>(entry.value)), colour) << name.toStdString();
    }
    EXPECT_EQ(Looks::LightColourOf(LightState::Turquoise), "#3fd6c8");
}

TEST(LooksTest, ATargetIsTwelveMillimetresForAChildAndNineForAParent)
{
    const Looks looks;
    EXPECT_EQ(looks.childTargetMm(), 12.0);
    EXPECT_EQ(looks.parentTargetMm(), 9.0);
}

TEST(LooksTest, AToysIconIsFoundByItsSoundTargetNameAndAnyOtherNameHasNone)
{
    const Looks looks;
    // The picture is depot_workshop, not depot_work_shop, so splitting the name at its capitals
    // would not give it.
    EXPECT_EQ(looks.toyPicture("DepotWorkShop"), "toys/depot_workshop");
    EXPECT_EQ(looks.toyPicture("MoonlitStation"), "toys/moonlit_station");
    for (const char* name : {"Horn", "NoSuchTarget", ""}) EXPECT_TRUE(looks.toyPicture(name).isEmpty()) << name;
}

}  // namespace
}  // namespace toytrain::app
