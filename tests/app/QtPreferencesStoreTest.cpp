/*
 * Checks that QtPreferencesStore keeps numbers and texts in a file that a later store on the same
 * path can read, and that it gives the caller's default for what is missing or no number. Most
 * tests use a file in a temporary folder; the last one uses the default path, with the user's
 * folders redirected.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/qt/QtPreferencesStore.h"
#include "tests/app/UserFolders.h"

namespace toytrain::app {
namespace {

class QtPreferencesStoreTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it. Each test gets its own folder and
    // starts without a file.
    QString path = folder.filePath("preferences.ini");
};

TEST_F(QtPreferencesStoreTest, ValuesWrittenAreReadBackByALaterRunOfTheApp)
{
    {
        // The block ends the first store, as the end of a run would, before the second one reads.
        QtPreferencesStore store(path);
        store.SetInt("preferences.key.seen_tutorial", 1);
        store.SetString("InternationalizationManager_SavedLanguage", "Japanese");
    }
    const QtPreferencesStore later(path);
    EXPECT_TRUE(later.HasKey("preferences.key.seen_tutorial"));
    EXPECT_EQ(later.GetInt("preferences.key.seen_tutorial", 0), 1);
    EXPECT_EQ(later.GetString("InternationalizationManager_SavedLanguage", ""), "Japanese");
}

TEST_F(QtPreferencesStoreTest, MissingKeysGiveTheDefault)
{
    const QtPreferencesStore store(path);
    EXPECT_FALSE(store.HasKey("DidRecordBefore-Horn"));
    EXPECT_EQ(store.GetInt("DidRecordBefore-Horn", -1), -1);
    EXPECT_EQ(store.GetString("InternationalizationManager_SavedLanguage", "none"), "none");
}

TEST_F(QtPreferencesStoreTest, ATextThatIsNoNumberReadsAsTheDefaultNumber)
{
    QtPreferencesStore store(path);
    store.SetString("preferences.key.known_products_version", "four");
    EXPECT_EQ(store.GetInt("preferences.key.known_products_version", 0), 0);
    // A number stored as text still reads as a number, so the default above came from the content
    // and not from the way it was written.
    store.SetString("preferences.key.known_products_version", "4");
    EXPECT_EQ(store.GetInt("preferences.key.known_products_version", 0), 4);
}

TEST_F(QtPreferencesStoreTest, KeysWithSlashesAndSpacesKeepTheirValues)
{
    QtPreferencesStore store(path);
    store.SetInt("a/b c", 7);
    // The key a is also the beginning of a/b c. A store that took the slash for a group could
    // confuse the two, so both are read back, through new stores while the first is still open.
    store.SetInt("a", 3);
    EXPECT_EQ(QtPreferencesStore(path).GetInt("a/b c", 0), 7);
    EXPECT_EQ(QtPreferencesStore(path).GetInt("a", 0), 3);
}

// Where the user's settings file is: the XDG configuration folder, else ~/.config; never
// beside the program or in the working folder.
TEST(QtPreferencesStoreFile, TheUsersSettingsLiveInTheXdgConfigurationFolder)
{
    // Once with the XDG variable set and once without, so both the named folder and the fallback
    // under home are covered.
    for (const bool xdg : {true, false}) {
        UserFolders user(xdg);
        const QString expected = xdg ? user.root.filePath("xdg_config_home/toytrain/toytrain.ini")
                                     : user.root.filePath("home/.config/toytrain/toytrain.ini");
        EXPECT_EQ(QtPreferencesStore::DefaultPath(), expected);
        {
            QtPreferencesStore store;
            store.SetInt("preferences.key.seen_tutorial", 1);
        }
        ASSERT_TRUE(QFile::exists(expected)) << expected.toStdString();
        EXPECT_TRUE(QFile(expected).open(QIODevice::ReadOnly));
        EXPECT_EQ(QtPreferencesStore().GetInt("preferences.key.seen_tutorial", 0), 1);
        // A file here would mean the settings had landed in the working folder.
        EXPECT_FALSE(QFile::exists(QDir::current().filePath("toytrain.ini")));
    }
}

}  // namespace
}  // namespace toytrain::app
