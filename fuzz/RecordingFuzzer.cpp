// Input recordings (--replay): a recording read is one that can be played.
#include "FuzzInput.h"

#include "Core/InputRecording.h"
#include "Core/Log.h"

#include <cmath>

// The reader is linked without the window system, whose input code defines the process-wide
// input that recorders and replays stand in front of; none is used here.
thread_local Vantor::Input* Vantor::Input::Instance = nullptr;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceStandardOutput();
    Vantor::Log::Init();
    return 0;
}

namespace {

void CheckState(const Vantor::InputState& state)
{
    FUZZ_CHECK(std::isfinite(state.CursorX) && std::isfinite(state.CursorY), "a cursor at a finite place");
    for (const float axis : state.Pad.Axes)
        FUZZ_CHECK(std::isfinite(axis) && axis >= -1.0f && axis <= 1.0f, "pad axes in [-1, 1]");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteInputFile(data, size, "recording.txt");
    std::string error;
    const std::optional<Vantor::InputRecording> recording = Vantor::ReadInputRecording(path, error);
    if (!recording) {
        FUZZ_CHECK(error.rfind(path + ":", 0) == 0, "a failure that names the file");
        return 0;
    }
    FUZZ_CHECK(error.empty(), "no failure for a recording that was read");
    CheckState(recording->Start);
    for (const Vantor::InputRun& run : recording->Runs) {
        FUZZ_CHECK(run.Steps > 0, "runs of at least one step");
        CheckState(run.State);
    }
    return 0;
}
