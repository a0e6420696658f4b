#include "Bests.h"

#include "Core/Log.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A won run: one step standing, then moving, collecting the packages at these steps.
struct WonRun {
    RunTimer Timer;
    Vantor::InputRecording Input;
};

WonRun Win(const std::array<uint64_t, 4>& splits)
{
    WonRun run;
    run.Input.AddStep({});
    run.Timer.Step(false);
    Vantor::InputState walking;
    walking.Keys.set(87);
    for (uint64_t step = 1, package = 0; package < 4; ++step) {
        run.Input.AddStep(walking);
        run.Timer.Step(true);
        for (size_t i = 0; i < 4; ++i) {
            if (splits[i] == step) {
                run.Timer.Collect(static_cast<int>(i));
                ++package;
            }
        }
    }
    return run;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Text(const std::optional<Vantor::InputRecording>& recording)
{
    return recording ? Vantor::FormatInputRecording(*recording) : "no recording";
}

class Bests : public ::testing::Test {
protected:
    void SetUp() override { Vantor::Log::Init(); }

    fs::path Directory() const { return Root.Path() / "vantor-container-climb"; }

    TempDir Root;
};

TEST(BestTimesFile, ReadsWhatItWrites)
{
    for (const BestTimes& times : {BestTimes{}, BestTimes{2473, {590, 1200, std::nullopt, 2473}}}) {
        std::string error;
        EXPECT_EQ(ParseBestTimes(FormatBestTimes(times), error), times) << error;
    }
}

TEST(BestTimesFile, RefusesWhatItDidNotWrite)
{
    for (const char* text : {
             "",
             "vantor-bests 2\nrun=5\n",
             "run=5\n",
             "vantor-bests 1\nrun=5\nrun=6\n",
             "vantor-bests 1\nrun=0\n",
             "vantor-bests 1\nrun=-3\n",
             "vantor-bests 1\nrun=5s\n",
             "vantor-bests 1\npackage5=5\n",
             "vantor-bests 1\nrun 5\n",
             "vantor-bests 1\nrun=99999999999999999999999\n",
         }) {
        std::string error;
        EXPECT_FALSE(ParseBestTimes(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// The first won run sets every best and keeps its climb; a slower run keeps the run's best but
// still improves a split it beat; a faster one replaces the run, its climb, and the splits it beat.
// Each is in the files as soon as it is set.
TEST_F(Bests, AWonRunKeepsWhatItBeats)
{
    PersonalBests bests(Directory());
    EXPECT_FALSE(bests.GetTimes().Run);

    const WonRun first = Win({100, 200, 300, 400});
    RunResult result = bests.AddWonRun(first.Timer, first.Input);
    EXPECT_TRUE(result.NewBest);
    EXPECT_FALSE(result.PreviousBest);
    EXPECT_EQ(result.Time, 400u);
    EXPECT_EQ(PersonalBests(Directory()).GetTimes(), (BestTimes{400, {100, 200, 300, 400}}));
    std::string error;
    EXPECT_EQ(Text(Vantor::ReadInputRecording(bests.GetBestRunPath(), error)), Text(first.Input)) << error;

    const WonRun slower = Win({90, 250, 350, 450});
    result = bests.AddWonRun(slower.Timer, slower.Input);
    EXPECT_FALSE(result.NewBest);
    EXPECT_EQ(result.PreviousBest, 400u);
    EXPECT_EQ(PersonalBests(Directory()).GetTimes(), (BestTimes{400, {90, 200, 300, 400}}));
    EXPECT_EQ(Text(PersonalBests(Directory()).GetBestRun()), Text(first.Input));

    const WonRun faster = Win({95, 150, 320, 390});
    result = bests.AddWonRun(faster.Timer, faster.Input);
    EXPECT_TRUE(result.NewBest);
    EXPECT_EQ(result.PreviousBest, 400u);
    const PersonalBests reread(Directory());
    EXPECT_EQ(reread.GetTimes(), (BestTimes{390, {90, 150, 300, 390}}));
    EXPECT_EQ(Text(reread.GetBestRun()), Text(faster.Input));
    // Nothing is left over from writing.
    EXPECT_EQ(std::distance(fs::directory_iterator(Directory()), fs::directory_iterator()), 2);
}

// Each tower keeps its own bests and climb: the design's tower in the files it always had, a
// generated one in files named for its seed.
TEST_F(Bests, EachTowerKeepsItsOwn)
{
    const WonRun design = Win({100, 200, 300, 400});
    PersonalBests(Directory()).AddWonRun(design.Timer, design.Input);
    const WonRun tower = Win({50, 60, 70, 80});
    PersonalBests towerBests(Directory(), 42);
    EXPECT_FALSE(towerBests.GetTimes().Run);
    EXPECT_FALSE(towerBests.GetBestRun());
    towerBests.AddWonRun(tower.Timer, tower.Input);

    EXPECT_EQ(PersonalBests(Directory()).GetBestRunPath(), Directory() / "best-run.txt");
    EXPECT_EQ(PersonalBests(Directory()).GetTimesPath(), Directory() / "bests.txt");
    EXPECT_EQ(towerBests.GetTimesPath(), Directory() / "bests-tower-42.txt");
    EXPECT_EQ(towerBests.GetBestRunPath(), Directory() / "best-run-tower-42.txt");
    EXPECT_TRUE(fs::is_regular_file(Directory() / "bests-tower-42.txt"));
    EXPECT_TRUE(fs::is_regular_file(Directory() / "best-run-tower-42.txt"));

    EXPECT_EQ(PersonalBests(Directory()).GetTimes().Run, 400u);
    EXPECT_EQ(Text(PersonalBests(Directory()).GetBestRun()), Text(design.Input));
    EXPECT_EQ(PersonalBests(Directory(), 42).GetTimes().Run, 80u);
    EXPECT_EQ(Text(PersonalBests(Directory(), 42).GetBestRun()), Text(tower.Input));
    EXPECT_FALSE(PersonalBests(Directory(), 43).GetTimes().Run);
    EXPECT_FALSE(PersonalBests(Directory(), 43).GetBestRun());
}

// A damaged file is named in a warning and kept aside under another name, never overwritten; the
// game goes on without it and saves the next best afresh.
TEST_F(Bests, ADamagedFileIsSetAsideAndTheNextBestIsSavedAfresh)
{
    struct Case {
        const char* File;
        const char* Bytes; // null: a directory in its place, which cannot be read
        const char* Problem;
    };
    for (const Case& c : {Case{"bests.txt", "vantor-bests 1\nrun=fast\n", "line 2"},
                          Case{"bests.txt", nullptr, "not a file"},
                          Case{"best-run.txt", "vantor-input 2\nsteps=3 cursor=0,0\n", "steps before the start"}}) {
        fs::remove_all(Directory());
        fs::create_directories(Directory());
        const fs::path path = Directory() / c.File;
        if (c.Bytes)
            std::ofstream(path, std::ios::binary) << c.Bytes;
        else
            fs::create_directory(path);

        StdoutCapture capture;
        PersonalBests bests(Directory());
        const std::string output = capture.Finish();
        EXPECT_NE(output.find(path.string()), std::string::npos) << output;
        EXPECT_NE(output.find(c.Problem), std::string::npos) << output;
        EXPECT_NE(output.find(path.string() + ".damaged"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(path)) << c.File;
        if (c.Bytes) {
            EXPECT_EQ(ReadFile(path.string() + ".damaged"), c.Bytes);
        }
        EXPECT_FALSE(bests.GetTimes().Run);
        EXPECT_FALSE(bests.GetBestRun());

        const WonRun run = Win({1, 2, 3, 4});
        EXPECT_TRUE(bests.AddWonRun(run.Timer, run.Input).NewBest);
        EXPECT_EQ(PersonalBests(Directory()).GetTimes().Run, 4u);
        EXPECT_TRUE(fs::exists(path.string() + ".damaged"));
    }
}

// Left in place, a damaged file must not be written over either: the bests then last the session.
// Here the name it would be set aside to is taken by a directory with something in it.
TEST_F(Bests, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver)
{
    fs::create_directories(Directory() / "bests.txt.damaged" / "kept");
    const fs::path path = Directory() / "bests.txt";
    std::ofstream(path) << "damaged\n";

    StdoutCapture capture;
    PersonalBests bests(Directory());
    const std::string output = capture.Finish();
    EXPECT_NE(output.find(path.string() + " cannot be used"), std::string::npos) << output;
    EXPECT_NE(output.find("nor set aside"), std::string::npos) << output;
    const WonRun run = Win({1, 2, 3, 4});
    EXPECT_TRUE(bests.AddWonRun(run.Timer, run.Input).NewBest);
    EXPECT_EQ(bests.GetTimes().Run, 4u);
    EXPECT_EQ(ReadFile(path), "damaged\n");
    EXPECT_FALSE(fs::exists(bests.GetBestRunPath()));
}

TEST(BestsDirectory, LiesBelowTheDataHome)
{
    const TempDir data;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    EXPECT_EQ(PersonalBests::DefaultDirectory(), data.Path() / "vantor-container-climb");
    unsetenv("XDG_DATA_HOME");
}

} // namespace
