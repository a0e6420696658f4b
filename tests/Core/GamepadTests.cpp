#include "RecordingLayer.h"
#include "ScriptedInput.h"
#include "StdoutCapture.h"
#include "TestApplication.h"

#include "Core/Events/GamepadEvent.h"
#include "Core/Gamepad.h"
#include "Core/Log.h"

#include <GLFW/glfw3.h>

#include <limits>
#include <string>
#include <vector>

using namespace Vantor;

namespace {

struct DeadZoneCase {
    const char* Name;
    glm::vec2 Stick;
    glm::vec2 Read;
};

void PrintTo(const DeadZoneCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DeadZone : public ::testing::TestWithParam<DeadZoneCase> {};

// A dead zone of 0.2: nothing inside it, then the rest of the way stretched to reach 1 at the rim.
TEST_P(DeadZone, HoldsStillNearTheCentreAndStillReachesTheRim)
{
    const glm::vec2 read = ApplyDeadZone(GetParam().Stick, 0.2f);
    EXPECT_NEAR(read.x, GetParam().Read.x, 1e-5f);
    EXPECT_NEAR(read.y, GetParam().Read.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, DeadZone,
    ::testing::Values(
        DeadZoneCase{"Centre", {0.0f, 0.0f}, {0.0f, 0.0f}},
        DeadZoneCase{"InsideDiagonally", {0.12f, -0.15f}, {0.0f, 0.0f}},
        DeadZoneCase{"OnTheEdge", {0.0f, 0.2f}, {0.0f, 0.0f}},
        DeadZoneCase{"Halfway", {0.6f, 0.0f}, {0.5f, 0.0f}},
        DeadZoneCase{"Rim", {0.0f, -1.0f}, {0.0f, -1.0f}},
        DeadZoneCase{"CornerBeyondTheRim", {1.0f, 1.0f}, {0.70711f, 0.70711f}},
        DeadZoneCase{"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 0.5f}, {0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<DeadZoneCase>& info) { return info.param.Name; });

// The pad read stays the same while it is connected; pulling it out and plugging one in each
// say so once in the log.
TEST(GamepadSelector, KeepsItsPadAndLogsEachPlugAndUnplug)
{
    Log::Init();
    GamepadSelector selector;
    const GamepadSelector::Pad first{0, "Pad One"};
    const GamepadSelector::Pad second{3, "Pad Two"};

    StdoutCapture capture;
    EXPECT_EQ(selector.Select({}), -1);
    EXPECT_EQ(selector.Select({first}), 0);
    EXPECT_EQ(selector.Select({first}), 0);
    EXPECT_EQ(selector.Select({second, first}), 0); // a second pad does not take over
    EXPECT_EQ(selector.Select({second}), 3);        // the first is pulled out: the other one is used
    EXPECT_EQ(selector.Select({}), -1);
    const std::string log = capture.Finish();

    EXPECT_EQ(CountOccurrences(log, "\n"), 4) << log;
    const size_t connected = log.find("Vantor: Gamepad connected: Pad One");
    const size_t dropped = log.find("Vantor: Gamepad disconnected: Pad One");
    const size_t taken = log.find("Vantor: Gamepad connected: Pad Two");
    const size_t lost = log.find("Vantor: Gamepad disconnected: Pad Two");
    ASSERT_NE(lost, std::string::npos) << log;
    EXPECT_LT(connected, dropped);
    EXPECT_LT(dropped, taken);
    EXPECT_LT(taken, lost);
}

// A pad's buttons are polled: the frame sends a press or a release only when one changes.
TEST_F(ApplicationTest, GamepadButtonChangesArriveAsEventsOnce)
{
    std::vector<std::string> journal;
    App().PushLayer(std::make_unique<RecordingLayer>("layer", journal));
    ScriptedInput input;
    const auto gamepadEvents = [&] {
        std::vector<std::string> events;
        for (const std::string& entry : journal)
            if (entry.find("Gamepad") != std::string::npos)
                events.push_back(entry);
        return events;
    };

    GamepadState pad;
    pad.Connected = true;
    pad.Buttons[GLFW_GAMEPAD_BUTTON_START] = true;
    input.SetGamepad(pad);
    for (int frame = 0; frame < 3; ++frame)
        App().RunFrame(Timestep(FrameClock::Step));
    pad.Buttons[GLFW_GAMEPAD_BUTTON_START] = false;
    input.SetGamepad(pad);
    App().RunFrame(Timestep(FrameClock::Step));

    EXPECT_EQ(gamepadEvents(), (std::vector<std::string>{"layer GamepadButtonPressed", "layer GamepadButtonReleased"}));
}

} // namespace
