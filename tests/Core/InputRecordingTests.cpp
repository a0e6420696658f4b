#include "ScriptedInput.h"
#include "TempDir.h"

#include "Core/InputRecording.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Vantor;

namespace {

// What the input answers now, through the Input interface.
InputState Answers()
{
    InputState state;
    for (int key = 0; key < InputState::KeyCount; ++key)
        state.Keys[static_cast<size_t>(key)] = Input::IsKeyPressed(key);
    for (int button = 0; button < InputState::ButtonCount; ++button)
        state.Buttons[static_cast<size_t>(button)] = Input::IsMouseButtonPressed(button);
    state.CursorX = Input::GetMouseX();
    state.CursorY = Input::GetMouseY();
    state.Pad = Input::GetGamepad();
    return state;
}

size_t CountLines(const std::string& path)
{
    std::ifstream file(path);
    size_t lines = 0;
    for (std::string line; std::getline(file, line);)
        ++lines;
    return lines;
}

} // namespace

// Each step's input goes to the file as the step begins; a replay answers the
// same input, step for step, through the same interface. Cursor positions come
// back as the same floats, and steps with the same input share one line.
TEST(InputRecording, ReplayAnswersWhatEachRecordedStepRead)
{
    TempDir directory;
    const std::string path = (directory.Path() / "run.txt").string();
    std::vector<InputState> recorded;
    InputState start;
    {
        ScriptedInput live;
        live.MoveCursor(640.0f, 384.0f);
        InputRecorder recorder(path);
        ASSERT_TRUE(recorder.IsOpen());
        start = Answers();

        const auto steps = [&](int count) {
            for (int i = 0; i < count; ++i) {
                Input::BeginStep();
                recorded.push_back(Answers());
            }
        };
        steps(100);
        live.Press(GLFW_KEY_W);
        live.Press(GLFW_KEY_SPACE);
        live.MoveCursor(0.1f, -1e-7f);
        steps(3);
        live.Release(GLFW_KEY_SPACE);
        live.PressButton(GLFW_MOUSE_BUTTON_RIGHT);
        live.MoveCursor(-12345.678f, 3.0f);
        GamepadState pad;
        pad.Connected = true;
        pad.Axes = {0.25f, -0.75f, 0.0f, 1e-7f, -1.0f, 1.0f};
        pad.Buttons[GLFW_GAMEPAD_BUTTON_A] = true;
        pad.Buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] = true;
        live.SetGamepad(pad);
        steps(1);
        live.ReleaseAll();
        live.SetGamepad({});
        steps(50);
        // The recorder answers as the input it stands in front of.
        live.Press(GLFW_KEY_F2);
        EXPECT_TRUE(Input::IsKeyPressed(GLFW_KEY_F2));
    }
    EXPECT_EQ(CountLines(path), 3u + 4u); // header, comment, start, then one line per run

    std::string error;
    const std::optional<InputRecording> recording = ReadInputRecording(path, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->Start, start);
    EXPECT_EQ(recording->CountSteps(), recorded.size());

    ScriptedInput underneath;
    underneath.Press(GLFW_KEY_A);
    {
        InputReplay replay(*recording);
        EXPECT_EQ(Answers(), start);
        for (size_t step = 0; step < recorded.size(); ++step) {
            ASSERT_FALSE(replay.IsFinished());
            Input::BeginStep();
            ASSERT_EQ(Answers(), recorded[step]) << "step " << step;
        }
        EXPECT_TRUE(replay.IsFinished());
        EXPECT_EQ(replay.GetStepsPlayed(), recorded.size());

        // Past the end nothing is held and the cursor stays.
        recorded.back().Keys.set(GLFW_KEY_D);
        Input::BeginStep();
        EXPECT_FALSE(Input::IsKeyPressed(GLFW_KEY_D));
        EXPECT_EQ(Input::GetMouseX(), recorded.back().CursorX);
    }
    // The input the replay stood in for answers again.
    EXPECT_TRUE(Input::IsKeyPressed(GLFW_KEY_A));
}

// A recording kept in memory, step by step, is written as a recording file reads back, and a
// private replay of it answers only those who ask it, leaving the process-wide input alone.
TEST(InputRecording, AKeptRecordingWritesAsAFileAndPlaysPrivately)
{
    ScriptedInput live;
    live.MoveCursor(1.5f, 2.0f);
    InputRecording kept{CaptureInput(Input::Current()), {}};
    std::vector<InputState> recorded;
    for (int step = 0; step < 10; ++step) {
        if (step == 4)
            live.Press(GLFW_KEY_W);
        if (step == 7)
            live.MoveCursor(-3.25f, 2.0f);
        recorded.push_back(CaptureInput(live));
        kept.AddStep(recorded.back());
    }
    EXPECT_EQ(kept.Runs.size(), 3u);
    EXPECT_EQ(kept.CountSteps(), 10u);

    TempDir directory;
    const std::string path = directory.WriteText("kept.txt", FormatInputRecording(kept));
    std::string error;
    const std::optional<InputRecording> read = ReadInputRecording(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(FormatInputRecording(*read), FormatInputRecording(kept));

    live.ReleaseAll();
    InputReplay replay(*read, InputReplay::Scope::Private);
    EXPECT_EQ(&Input::Current(), &live);
    for (const InputState& state : recorded) {
        replay.AdvanceStep();
        ASSERT_EQ(CaptureInput(replay), state);
    }
    EXPECT_TRUE(replay.IsFinished());
    EXPECT_FALSE(Input::IsKeyPressed(GLFW_KEY_W));
}

struct BadRecording {
    const char* Name;
    const char* Text;
    const char* Error; // what the reason says, after "path:line: "
};

void PrintTo(const BadRecording& bad, std::ostream* out)
{
    *out << bad.Name;
}

class InputRecordingErrors : public ::testing::TestWithParam<BadRecording> {};

// A recording that cannot be played as written is refused with the line and the reason,
// never played in part.
TEST_P(InputRecordingErrors, AreRefusedWithTheLineAndTheReason)
{
    TempDir directory;
    const std::string path = directory.WriteText("bad.txt", GetParam().Text);
    std::string error;
    EXPECT_FALSE(ReadInputRecording(path, error));
    EXPECT_EQ(error.rfind(path + ":", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().Error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, InputRecordingErrors,
    ::testing::Values(
        BadRecording{"Empty", "", "empty"},
        BadRecording{"NoHeader", "start cursor=0,0\n", ":1: not an input recording"},
        BadRecording{"LaterVersion", "vantor-input 3\nstart cursor=0,0\n", ":1: version 3 is not supported"},
        BadRecording{"NoStart", "vantor-input 1\n# nothing yet\n", "no start record"},
        BadRecording{"StepsBeforeStart", "vantor-input 1\nsteps=3 cursor=0,0\n", ":2: steps before the start"},
        BadRecording{"SecondStart", "vantor-input 1\nstart cursor=0,0\nstart cursor=0,0\n", ":3: a second start"},
        BadRecording{"ZeroSteps", "vantor-input 1\nstart cursor=0,0\nsteps=0 cursor=0,0\n", ":3: a record starts"},
        BadRecording{"UnknownField", "vantor-input 1\nstart cursor=0,0\nsteps=1 pad=0.5 cursor=0,0\n",
                     ":3: unknown field \"pad=0.5\""},
        BadRecording{"PadAxesMissing", "vantor-input 2\nstart cursor=0,0 pad=0.5\n", ":2: bad value in \"pad=0.5\""},
        BadRecording{"PadAxisOutOfRange", "vantor-input 2\nstart cursor=0,0 pad=0,0,0,0,0,2\n", ":2: bad value"},
        BadRecording{"PadButtonsWithoutPad", "vantor-input 2\nstart cursor=0,0 pad-buttons=0\n",
                     ":2: pad-buttons without pad"},
        BadRecording{"KeyOutOfRange", "vantor-input 1\nstart cursor=0,0\nsteps=1 keys=87,349 cursor=0,0\n",
                     ":3: bad value in \"keys=87,349\""},
        BadRecording{"CursorNotANumber", "vantor-input 1\nstart cursor=0,nan\n", ":2: bad value"},
        BadRecording{"NoCursor", "vantor-input 1\nstart keys=87\n", ":2: no cursor"},
        BadRecording{"FieldTwice", "vantor-input 1\nstart cursor=0,0 cursor=1,1\n", ":2: field \"cursor\" given twice"},
        BadRecording{"TooManySteps",
                     "vantor-input 1\nstart cursor=0,0\nsteps=18446744073709551615 cursor=0,0\nsteps=1 cursor=0,0\n",
                     ":4: too many steps"}),
    [](const ::testing::TestParamInfo<BadRecording>& info) { return info.param.Name; });

TEST(InputRecording, AMissingFileIsReportedByName)
{
    TempDir directory;
    const std::string path = (directory.Path() / "none.txt").string();
    std::string error;
    EXPECT_FALSE(ReadInputRecording(path, error));
    EXPECT_EQ(error, path + ": cannot be opened");
}
