/*
 * Checks where a program finds its assets: in the share folder beside its bin folder if that
 * exists, otherwise in the build tree's folder, and otherwise nowhere, with an error. The fixture
 * lays out a small install prefix and a build tree under the temporary directory, and a test adds
 * or withholds the share folder to steer the search.
 */
#include "platform/AssetFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Errors.h"

using toytrain::platform::AssetFolder;

namespace {

/// A prefix with `bin/` and, when asked, `share/toytrain/`, and a build tree's asset folder.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not delete each other's folders.
        root = std::filesystem::temp_directory_path() /
               ("toytrain-asset-folder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; a stale share folder would change
        // the result.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "prefix" / "bin");
        std::filesystem::create_directories(root / "build" / "assets");
        program = root / "prefix" / "bin" / "toytrain-app";
        std::ofstream(program) << "program";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    std::filesystem::path program;
};

TEST_F(AssetFolderTest, AnInstalledCopyUsesTheShareFolderBesideItsBinFolder)
{
    std::filesystem::create_directories(root / "prefix" / "share" / "toytrain");
    // Both folders exist here, so this also fixes the order: the installed one wins.
    EXPECT_EQ(AssetFolder::Find(program, root / "build" / "assets"), root / "prefix" / "share" / "toytrain");
}

TEST_F(AssetFolderTest, AProgramInTheBuildTreeUsesTheBuildTreesFolder)
{
    EXPECT_EQ(AssetFolder::Find(program, root / "build" / "assets"), root / "build" / "assets");
}

TEST_F(AssetFolderTest, NoFolderAtAllIsAClearError)
{
    try {
        AssetFolder::Find(program, root / "gone");
        FAIL() << "no error";
    } catch (const toytrain::common::ArgumentError& error) {
        // The message must name both places that were searched.
        EXPECT_NE(std::string(error.what()).find("share/toytrain"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("gone"), std::string::npos) << error.what();
    }
}

TEST(AssetFolder, TheRunningProgramIsThisTestsFile)
{
    const auto program = AssetFolder::RunningProgram();
    EXPECT_TRUE(program.is_absolute());
    // Tied to the test executable's name, so renaming that target means changing this line.
    EXPECT_EQ(program.filename(), "toytrain_platform_tests");
}

}  // namespace
