/*
 * Checks the player's stored flags from both sides: through PreferencesStore and directly in the
 * harness's platform preferences. The literal key strings are deliberate, since a renamed key
 * would lose what installed apps have saved. Reads with a default of -1 tell a missing key from a
 * stored 0. Each test creates its own Harness and begins by reading or writing the values it
 * needs.
 */
#include "preferences/PreferencesStore.h"

#include <gtest/gtest.h>

#include "preferences/PreferencesKeys.h"
#include "testing/Harness.h"

using toytrain::engine::testing::Harness;
using toytrain::preferences::PreferencesKeys;
using toytrain::preferences::PreferencesStore;
using SoundTarget = PreferencesStore::SoundTarget;

TEST(PreferencesStore, AFreshInstallationHasSeenNothingAndKnowsOfNewProducts)
{
    Harness harness;
    EXPECT_FALSE(PreferencesStore::HasSeenTrainRequired());
    EXPECT_FALSE(PreferencesStore::HasSeenTutorial());
    EXPECT_TRUE(PreferencesStore::NewProductsAvailable());
    // Walks the enum's entries, so a newly added target is covered without a change here.
    for (const auto& target : toytrain::common::EnumEntries<SoundTarget>()) {
        EXPECT_FALSE(PreferencesStore::GetDidRecordBefore(target.value)) << target.name;
    }
    // Asking whether there are new products must not store a version by itself.
    EXPECT_FALSE(harness.Preferences().HasKey(PreferencesKeys::KnownProductsVersion));
}

TEST(PreferencesStore, FlagsAreWrittenToThePlatformStoreAtOnce)
{
    Harness harness;
    PreferencesStore::SetHasSeenTrainRequired();
    EXPECT_EQ(harness.Preferences().GetInt("preferences.key.seen_train_required", -1), 1);
    PreferencesStore::SetHasSeenTutorial();
    EXPECT_EQ(harness.Preferences().GetInt("preferences.key.seen_tutorial", -1), 1);
    EXPECT_TRUE(PreferencesStore::HasSeenTrainRequired());
    EXPECT_TRUE(PreferencesStore::HasSeenTutorial());
}

TEST(PreferencesStore, NewProductsAreAvailableUntilTheCurrentVersionIsKnown)
{
    Harness harness;
    // The current version is 4, as the write below shows, so a stored 3 still has news to offer.
    harness.Preferences().SetInt("preferences.key.known_products_version", 3);
    EXPECT_TRUE(PreferencesStore::NewProductsAvailable());
    PreferencesStore::OnHasSeenTrainUpdates();
    EXPECT_EQ(harness.Preferences().GetInt("preferences.key.known_products_version", -1), 4);
    EXPECT_FALSE(PreferencesStore::NewProductsAvailable());
    // A higher version than the current one also counts as known; the comparison is not a plain
    // inequality.
    harness.Preferences().SetInt("preferences.key.known_products_version", 5);
    EXPECT_FALSE(PreferencesStore::NewProductsAvailable());
}

TEST(PreferencesStore, DidRecordBeforeIsKeptUnderTheTargetsName)
{
    Harness harness;
    // Keys are built from the target's name. A value without a name, such as 99, falls back to its
    // number, so it can still be stored and read.
    const struct {
        SoundTarget target;
        const char* key;
    } cases[] = {
        {SoundTarget::Horn, "DidRecordBefore-Horn"},
        {SoundTarget::DepotEntry, "DidRecordBefore-DepotEntry"},
        {SoundTarget::Forward, "DidRecordBefore-Forward"},
        {static_cast<SoundTarget>(99), "DidRecordBefore-99"},
    };
    for (const auto& c : cases) {
        PreferencesStore::SetDidRecordBefore(c.target, true);
        EXPECT_EQ(harness.Preferences().GetInt(c.key, -1), 1) << c.key;
        EXPECT_TRUE(PreferencesStore::GetDidRecordBefore(c.target)) << c.key;
        PreferencesStore::SetDidRecordBefore(c.target, false);
        // Clearing a flag stores 0 rather than removing the key, otherwise the default of -1 would
        // come back.
        EXPECT_EQ(harness.Preferences().GetInt(c.key, -1), 0) << c.key;
        EXPECT_FALSE(PreferencesStore::GetDidRecordBefore(c.target)) << c.key;
    }
    // A target that was never written stays unrecorded while the others change.
    EXPECT_FALSE(PreferencesStore::GetDidRecordBefore(SoundTarget::MoonlitStation));
}

TEST(PreferencesStore, OnlyAStoredOneCountsAsRecorded)
{
    Harness harness;
    // Any stored number other than 1 reads as false, including nonzero ones such as 2 and -1.
    for (int stored : {0, 2, -1}) {
        harness.Preferences().SetInt("DidRecordBefore-Horn", stored);
        EXPECT_FALSE(PreferencesStore::GetDidRecordBefore(SoundTarget::Horn)) << stored;
    }
    PreferencesStore::SetDidRecordBefore(SoundTarget::Horn, true);
    // The write for one target must not show up under another.
    EXPECT_FALSE(PreferencesStore::GetDidRecordBefore(SoundTarget::Station));
}
