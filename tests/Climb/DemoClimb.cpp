/*
 * Reads the demo recording, takes it apart into moves once for all callers, and names a move by
 * its two surfaces.
 */
#include "DemoClimb.h"

#include "CommandLine.h"

#include <gtest/gtest.h>

const RecordedClimb& DemoClimb()
{
    // Built on the first call; later calls share it.
    static const RecordedClimb climb = [] {
        std::string error;
        const std::optional<Vantor::InputRecording> recording =
            Vantor::ReadInputRecording(std::filesystem::current_path() / DemoRecording, error);
        EXPECT_TRUE(recording) << error;
        // An unreadable recording fails the running test, and an empty input list stands in for
        // it.
        return TakeApart(recording ? StepInputs(*recording) : std::vector<Vantor::InputState>());
    }();
    return climb;
}

std::string FromTo(const RecordedClimb& climb, const Move& move)
{
    return climb.SurfaceNames[static_cast<size_t>(move.From)] + " -> " +
           climb.SurfaceNames[static_cast<size_t>(move.To)];
}
