/*
 * Checks three kinds of button on their own, with no scene: whether a tap reaches the click
 * handlers, and which look, size or picture is reported after a state change. Where notifications
 * matter, a local counter is connected first, so that calls which change nothing can be told from
 * real changes.
 */
#include <gtest/gtest.h>

#include "ui/navigation/Button.h"
#include "ui/navigation/SelectableSpriteSwapButton.h"
#include "ui/navigation/SoundSkinButton.h"

using toytrain::navigation::Button;
using toytrain::navigation::SelectableSpriteSwapButton;
using toytrain::navigation::SoundSkinButton;

TEST(ButtonsTest, AHiddenOrDisabledButtonIgnoresTaps)
{
    Button button;
    int clicks = 0;
    button.OnClick.Add(&clicks, [&] { ++clicks; });
    button.tap();
    button.SetInteractable(false);
    button.tap();
    // Made interactable again so that the last tap is stopped by hiding alone.
    button.SetInteractable(true);
    button.SetActive(false);
    button.tap();
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonsTest, ASelectableButtonShowsTheDisabledPictureOfItsSelection)
{
    SelectableSpriteSwapButton button;
    int changes = 0;
    QObject::connect(&button, &SelectableSpriteSwapButton::lookChanged, [&] { ++changes; });
    EXPECT_EQ(button.look(), "unselected");
    button.SetIsSelected(true);
    EXPECT_EQ(button.look(), "selected");
    button.SetInteractable(false);
    EXPECT_EQ(button.look(), "selectedDisabled");
    button.SetIsSelected(false);
    EXPECT_EQ(button.look(), "unselectedDisabled");
    button.SetIsSelected(false);
    // Four setter calls give three changes, because the last one repeats the selection already
    // held.
    EXPECT_EQ(changes, 3);
}

TEST(ButtonsTest, ASoundSkinButtonGrowsWhenSelected)
{
    SoundSkinButton button;
    EXPECT_DOUBLE_EQ(button.size(), 120.0);
    button.SetIsSelected(true);
    EXPECT_TRUE(button.selected());
    EXPECT_DOUBLE_EQ(button.size(), 140.0);
    button.SetIsSelected(false);
    EXPECT_DOUBLE_EQ(button.size(), 120.0);
}

TEST(ButtonsTest, ASoundSkinButtonShowsTheFaceItIsGivenAndReportsOnlyAChange)
{
    SoundSkinButton button;
    int changes = 0;
    QObject::connect(&button, &SoundSkinButton::faceChanged, [&] { ++changes; });
    EXPECT_TRUE(button.picture().isEmpty());
    button.SetFace("sounds/set_sun", "#FF5C5C");
    button.SetFace("sounds/set_sun", "#FF5C5C");
    EXPECT_EQ(button.picture(), "sounds/set_sun");
    EXPECT_EQ(button.colour(), "#FF5C5C");
    button.SetFace("sounds/set_sun", "#3D8BFF");
    EXPECT_EQ(button.colour(), "#3D8BFF");
    // The first call and the one that differs only in colour count; the exact repeat between them
    // does not.
    EXPECT_EQ(changes, 2);
}
