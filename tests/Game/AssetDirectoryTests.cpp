#include "AssetDirectory.h"
#include "GameAssets.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Three candidate places below one temporary directory; each test puts files in some of them.
class AssetDirectoryTest : public ::testing::Test {
protected:
    // Writes the first `count` of the game's files into `place`.
    void Fill(const fs::path& place, size_t count) const
    {
        const std::vector<std::string> files = GameAssets::AllFiles();
        for (size_t i = 0; i < count && i < files.size(); ++i)
            Root.WriteText(fs::relative(place / files[i], Root.Path()).string(), "x");
    }

    std::optional<fs::path> Find() const
    {
        return FindAssetDirectory({{Working, "working"}, {Beside, "beside"}, {Installed, "installed"}});
    }

    TempDir Root;
    fs::path Working = Root.Path() / "home";
    fs::path Beside = Root.Path() / "bin";
    fs::path Installed = Root.Path() / "share";
    size_t All = GameAssets::AllFiles().size();
};

TEST_F(AssetDirectoryTest, TheFirstPlaceWithEveryFileWins)
{
    Fill(Beside, All);
    Fill(Installed, All);
    EXPECT_EQ(Find(), Beside);
    Fill(Working, All);
    EXPECT_EQ(Find(), Working);
}

TEST_F(AssetDirectoryTest, APartialTreeLosesToACompleteOneFurtherOn)
{
    // Like a source tree's assets/: the hand-written shaders, none of the built files.
    Fill(Working, 12);
    Fill(Installed, All);
    EXPECT_EQ(Find(), Installed);
}

TEST_F(AssetDirectoryTest, WithoutACompleteTreeThePlaceHoldingTheMostWins)
{
    Fill(Working, 12);
    Fill(Beside, All - 1);
    Fill(Installed, All - 1);
    EXPECT_EQ(Find(), Beside);
}

TEST_F(AssetDirectoryTest, NoPlaceHoldingAnyFileFindsNothing)
{
    fs::create_directories(Working / "assets");
    EXPECT_EQ(Find(), std::nullopt);
}

TEST(AssetPlacesTest, WorkingDirectoryThenBesideTheExecutableThenTheInstalledDataDirectory)
{
    const std::vector<AssetPlace> places = AssetPlaces("/home/player", "/opt/vantor/bin");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].Directory, "/home/player");
    EXPECT_EQ(places[1].Directory, "/opt/vantor/bin");
    EXPECT_EQ(places[2].Directory, "/opt/vantor/share/vantor-container-climb");
    // A system that cannot name the executable leaves only the working directory.
    EXPECT_EQ(AssetPlaces("/home/player", "").size(), 1u);
}

} // namespace
