#pragma once

#include "Core/Input.h"

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Vantor {

// Everything an Input answers at one moment.
struct InputState {
    // GLFW's key codes run up to 348, its mouse buttons up to 7.
    static constexpr int KeyCount = 349;
    static constexpr int ButtonCount = 8;

    std::bitset<KeyCount> Keys;       // held keys, by key code
    std::bitset<ButtonCount> Buttons; // held mouse buttons
    float CursorX = 0.0f;
    float CursorY = 0.0f;
    GamepadState Pad;

    bool operator==(const InputState&) const = default;
};

// A run of simulation steps that all had the same input.
struct InputRun {
    InputState State;
    uint64_t Steps = 0;
};

// The input of a stretch of play: what the input answered before the first
// simulation step, then the input of every step, in runs.
//
// As a file it is text, one record per line:
//
//   vantor-input 2
//   start cursor=640,384
//   steps=120 cursor=640,384
//   steps=31 keys=87,32 cursor=627.5,384
//   steps=12 cursor=627.5,384 pad=0,-0.75,0,0,-1,-1 pad-buttons=0
//
// The first line names the format and its version. `start` is the input before
// the first step; each `steps=N` line is the input of the next N steps. The
// input is given as named fields: `keys=` and `buttons=` list the GLFW codes of
// what is held (left out when nothing is), `cursor=x,y` is the cursor in
// window pixels, written so that it reads back to the same float. `pad=` is
// there while a gamepad is connected and gives its six axes in GLFW's order;
// `pad-buttons=` lists its held buttons (version 2 on; version 1 files, which
// have no gamepad, still read). Blank lines and lines starting with # are
// skipped. A reader rejects a field it does not
// know rather than play a recording with part of its input lost, so a new kind
// of input is a new field and a new version.
struct InputRecording {
    InputState Start;
    std::vector<InputRun> Runs;

    uint64_t CountSteps() const;
    // Adds one step with this input: to the last run when the input is the same.
    void AddStep(const InputState& state);
};

// Everything `input` answers now.
InputState CaptureInput(Input& input);

// The recording as the text of a recording file.
std::string FormatInputRecording(const InputRecording& recording);

// Reads a recording file. On failure returns nothing and puts the reason,
// starting with "path:line: ", into `error`.
std::optional<InputRecording> ReadInputRecording(const std::filesystem::path& path, std::string& error);

// Stands in front of the input that answers now: answers every poll as that
// input does and writes the input of every simulation step to a recording
// file. The input as it stands when the recorder is made is the recording's
// start, so make it after the game is built and before its first frame. The
// file is complete once the recorder is destroyed, when the input it stood in
// front of answers again.
class InputRecorder final : public Input {
public:
    explicit InputRecorder(const std::filesystem::path& path);
    ~InputRecorder() override;

    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False when the file could not be written (the reason is logged); the
    // input still answers as before.
    bool IsOpen() const { return File.is_open(); }

protected:
    void SampleImpl() override;
    void BeginStepImpl() override;
    bool IsKeyPressedImpl(int keyCode) override;
    bool IsMouseButtonPressedImpl(int button) override;
    std::pair<float, float> GetMousePositionImpl() override;
    GamepadState GetGamepadImpl() override;

private:
    void WriteRun();

    Input* Live;
    std::ofstream File;
    InputRun Run; // the steps since the input last changed, not yet written
};

// Plays a recording in place of the input that answers now, until destroyed:
// before the first simulation step it answers the recording's start, and each
// step moves it on to that step's recorded input. After the last recorded step
// nothing is held and the cursor stays where it was. Frames do not move it, so
// a replay runs the same, step for step, at any frame rate.
//
// A private replay answers only those who ask it directly (Input::KeyDown and
// the others), and moves on a step when told to (Input::AdvanceStep); the
// process-wide input is left as it is.
class InputReplay final : public Input {
public:
    enum class Scope { ProcessWide, Private };

    explicit InputReplay(InputRecording recording, Scope scope = Scope::ProcessWide);
    ~InputReplay() override;

    InputReplay(const InputReplay&) = delete;
    InputReplay& operator=(const InputReplay&) = delete;

    // Whether every recorded step has begun.
    bool IsFinished() const { return Played >= Total; }
    uint64_t GetStepsPlayed() const { return Played; }
    uint64_t GetStepCount() const { return Total; }

protected:
    void BeginStepImpl() override;
    bool IsKeyPressedImpl(int keyCode) override;
    bool IsMouseButtonPressedImpl(int button) override;
    std::pair<float, float> GetMousePositionImpl() override;
    GamepadState GetGamepadImpl() override;

private:
    InputRecording Recording;
    InputState Current;
    size_t RunIndex = 0;
    uint64_t StepInRun = 0;
    uint64_t Played = 0;
    uint64_t Total = 0;
    bool Ended = false; // a step past the end has begun
    bool Private;
    Input* Previous; // the input it stands in for, unless private
};

} // namespace Vantor
