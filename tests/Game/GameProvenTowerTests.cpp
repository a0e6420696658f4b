// A tower proven before: the game starts it at once and plays the climb that proved it as its
// demo; a kept tower whose files are damaged or do not hold is reported and not trusted.
#include "GameFixture.h"
#include "SharedProvenTower.h"
#include "StdoutCapture.h"

#include "CrateGoal.h"
#include "DynamicCubes.h"
#include "TowerGenerator.h"

#include "Core/Application.h"
#include "Core/Log.h"
#include "World/Physics.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

class ProvenTowerGame : public GameTest {
protected:
    void SetUp() override
    {
        PrepareRun();
        CopySharedProvenTower(ProvenTowersDirectory());
    }
};

// In the middle of a game on the design's tower: the proven tower, its crates and its bests take
// the place of the design's at once, and a fall on it brings the robot back to its start.
TEST_F(ProvenTowerGame, AProvenTowerStartsAtOnceInPlaceOfTheOnePlayed)
{
    StartGame();
    LoseLifeByFalling();
    Layer().ProveAndPlay(SharedTowerSeed);
    EXPECT_EQ(Layer().GetProving(), nullptr);

    const Level& level = Layer().GetLevel();
    const Level& proven = SharedProvenTower().Tower.Tower;
    EXPECT_EQ(level.Seed, SharedTowerSeed);
    EXPECT_EQ(level.Name, TowerName(SharedTowerSeed));
    EXPECT_EQ(level.Containers.size(), proven.Containers.size());
    EXPECT_EQ(level.PlayerStart, proven.PlayerStart);
    EXPECT_EQ(Layer().GetDynamicCubes().GetBodies().size(), level.Cubes.size());
    EXPECT_EQ(Layer().GetLives(), MainLayer::StartingLives);
    EXPECT_EQ(Layer().GetBests().GetTimesPath().filename(), "bests-tower-" + std::to_string(SharedTowerSeed) + ".txt");
    RunFrames(90);
    EXPECT_FALSE(TheGame->IsPaused());
    ExpectRestingOnTheFirstTop();

    LoseLifeByFalling();
    RunFrames(90);
    ExpectRestingOnTheFirstTop();
    WinTheTower();
}

// As --tower 83 --demo plays it: from the tower's start, through the four packages, losing no life,
// and setting no best. Its crate was pushed into its goal, where its frame goes out; a fall puts
// the crate back where it started, out of the frame, which shows again.
TEST_F(ProvenTowerGame, ATowersDemoIsTheClimbThatProvedItAndItWins)
{
    StartGame();
    Layer().ProveAndPlay(SharedTowerSeed, true);
    // Frames of a quarter second, the longest the game steps whole: 15 steps each.
    const uint64_t steps = SharedProvenTower().Climb.CountSteps();
    RunFrames(static_cast<int>(steps / 15) + 30, 0.25f);
    EXPECT_EQ(Layer().GetPackagesCollected(), 4);
    EXPECT_FALSE(Layer().IsGameLost());
    EXPECT_EQ(Layer().GetLives(), MainLayer::StartingLives);
    EXPECT_FALSE(fs::exists(BestsDirectory() / ("bests-tower-" + std::to_string(SharedTowerSeed) + ".txt")));

    const Level& level = Layer().GetLevel();
    ASSERT_TRUE(level.CrateGoal);
    const CrateGoalData& goal = *level.CrateGoal;
    const auto crate = [&] {
        return Vantor::ToGlm(Layer().GetDynamicCubes().GetBodies()[goal.Cube]->getWorldTransform().getOrigin());
    };
    EXPECT_TRUE(IsCrateAtGoal(goal, level.Cubes[goal.Cube].Size, crate()));
    LoseLifeByFalling();
    EXPECT_FALSE(IsCrateAtGoal(goal, level.Cubes[goal.Cube].Size, crate()));
    EXPECT_LT(glm::distance(crate(), level.Cubes[goal.Cube].Position), 0.05f);
}

// Each way a kept tower can be spoilt: which file, what it then holds, and whether it is set aside
// as damaged (a tower proven by another version of the game is only proven again).
struct Spoilt {
    const char* Name;
    bool Entry; // the entry rather than the climb
    std::string (*Spoil)(const std::string& bytes);
    bool SetAside;
};

std::string ReplaceLine(const std::string& bytes, const std::string& key, const std::string& value)
{
    const size_t begin = bytes.find('\n' + key + '=') + 1;
    const size_t end = bytes.find('\n', begin);
    return bytes.substr(0, begin) + key + '=' + value + bytes.substr(end);
}

const Spoilt SpoiltTowers[] = {
    {"not an entry", true, [](const std::string&) { return std::string("proven, trust me\n"); }, true},
    {"another candidate", true,
     [](const std::string& b) { return ReplaceLine(b, "candidate", std::to_string(SharedTowerCandidate + 1)); }, true},
    {"other tables", true, [](const std::string& b) { return ReplaceLine(b, "tables", "0123456789abcdef"); }, true},
    {"another proof", true, [](const std::string& b) { return ReplaceLine(b, "proof", "999"); }, false},
    {"a climb cut short", false, [](const std::string& b) { return b.substr(0, b.size() / 2); }, true},
    {"not a climb", false, [](const std::string&) { return std::string("steps=-1\n"); }, true},
};

TEST_F(ProvenTowerGame, ASpoiltProvenTowerIsReportedAndNotTrusted)
{
    const ProvenTowerCache cache(ProvenTowersDirectory());
    Vantor::Log::Init();
    for (const Spoilt& spoilt : SpoiltTowers) {
        SCOPED_TRACE(spoilt.Name);
        CopySharedProvenTower(ProvenTowersDirectory());
        const fs::path file = spoilt.Entry ? cache.EntryPath(SharedTowerSeed) : cache.ClimbPath(SharedTowerSeed);
        const std::string spoiltBytes = spoilt.Spoil(ReadFileBytes(file));
        std::ofstream(file, std::ios::binary) << spoiltBytes;

        StdoutCapture capture;
        EXPECT_FALSE(cache.Find(SharedTowerSeed));
        const std::string said = capture.Finish();
        EXPECT_NE(said.find(file.string()), std::string::npos) << said;
        fs::path aside = file;
        aside += ".damaged";
        EXPECT_EQ(fs::exists(aside), spoilt.SetAside);
        EXPECT_EQ(ReadFileBytes(spoilt.SetAside ? aside : file), spoiltBytes);
        fs::remove(aside);
    }

    // Once proven again the tower is kept afresh beside what was set aside.
    cache.Keep(SharedProvenTower());
    EXPECT_TRUE(cache.Find(SharedTowerSeed));
}

} // namespace
