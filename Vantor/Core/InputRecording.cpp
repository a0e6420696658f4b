/*
 * Turns the input of each simulation step into text and back, and holds the two inputs that do so
 * during play. Recording runs from the live input through CaptureInput to FormatState, with equal
 * successive steps merged into a run; reading runs line by line through ParseState into the same
 * runs, which a replay then steps through. FormatState and ParseState must agree on field names
 * and order-free syntax, so they change together. The recorder and a process-wide replay take over
 * the current thread's input when made and put the previous one back when destroyed, so nested
 * ones must end in reverse order.
 */
#include "Core/InputRecording.h"

#include "Core/Log.h"

#include <GLFW/glfw3.h> // Required for: the ranges of key and button codes

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace Vantor {

// The header gives these sizes as plain numbers. If GLFW's ranges ever differ, the build stops
// here, before a code can index past the end of a bitset.
static_assert(InputState::KeyCount == GLFW_KEY_LAST + 1);
static_assert(InputState::ButtonCount == GLFW_MOUSE_BUTTON_LAST + 1);

namespace {

constexpr std::string_view Header = "vantor-input";
constexpr int Version = 2;
// Version 1 has no gamepad fields.
constexpr int FirstVersion = 1;
// The leading # makes the reader skip it, and the closing newline is needed because "start" is
// appended right behind it.
constexpr std::string_view StartComment = "# The input before the first step, then runs of steps with the same input.\n";

// ---- Writing ----

std::string FormatFloat(float value)
{
    // The shortest text that reads back to the same float.
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark is never a comma, which would split the
    // field. It writes no terminator, hence the string built from two pointers.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <size_t N>
std::bitset<N> HeldOf(const std::array<bool, N>& buttons)
{
    std::bitset<N> held;
    for (size_t i = 0; i < N; ++i)
        held[i] = buttons[i];
    return held;
}

// Codes come out in ascending order, so the same held set gives the same text: 87 and 32 held give
// "32,87". Nothing held gives "", which ParseCodes refuses, so callers leave the field out.
template <size_t N>
std::string FormatCodes(const std::bitset<N>& held)
{
    std::string text;
    for (size_t code = 0; code < N; ++code) {
        if (!held[code])
            continue;
        if (!text.empty())
            text += ',';
        text += std::to_string(code);
    }
    return text;
}

// Each field brings its own leading space, so the result can follow "start" or "steps=N" directly.
// The cursor is written even at 0,0 because ParseState requires it.
std::string FormatState(const InputState& state)
{
    std::string fields;
    if (state.Keys.any())
        fields += " keys=" + FormatCodes(state.Keys);
    if (state.Buttons.any())
        fields += " buttons=" + FormatCodes(state.Buttons);
    fields += " cursor=" + FormatFloat(state.CursorX) + "," + FormatFloat(state.CursorY);
    if (state.Pad.Connected) {
        fields += " pad=";
        for (size_t axis = 0; axis < state.Pad.Axes.size(); ++axis) {
            if (axis > 0)
                fields += ',';
            fields += FormatFloat(state.Pad.Axes[axis]);
        }
        const auto held = HeldOf(state.Pad.Buttons);
        if (held.any())
            fields += " pad-buttons=" + FormatCodes(held);
    }
    return fields;
}

// ---- Reading ----

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t begin = 0;
    // With <= a trailing separator still yields its empty last part: "1," gives "1" and "", and an
    // empty text gives one empty part. The number parsers then reject those. The parts are views
    // into `text`.
    while (begin <= text.size()) {
        const size_t end = std::min(text.find(separator, begin), text.size());
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

// Whitespace-separated words, empty ones dropped.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        // \r counts as a blank, so lines ending in \r\n read the same where the stream leaves the
        // \r in.
        const size_t begin = line.find_first_not_of(" \t\r", at);
        if (begin == std::string_view::npos)
            break;
        const size_t end = std::min(line.find_first_of(" \t\r", begin), line.size());
        words.push_back(line.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// Succeeds only when the whole text is the number: "12x" stops at the x and fails, as do an empty
// text and a value too large for the type. `value` may have changed even on failure.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Accepts codes 0 to N - 1 in any order, and a repeated code does no harm. On failure the codes
// before the bad one stay set, so the caller must drop the result.
template <size_t N>
bool ParseCodes(std::string_view text, std::bitset<N>& held)
{
    for (std::string_view part : Split(text, ',')) {
        int code = -1;
        if (!ParseNumber(part, code) || code < 0 || code >= static_cast<int>(N))
            return false;
        held.set(static_cast<size_t>(code));
    }
    return true;
}

bool ParsePadAxes(std::string_view text, GamepadState& pad)
{
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() != pad.Axes.size())
        return false;
    for (size_t axis = 0; axis < parts.size(); ++axis) {
        float& value = pad.Axes[axis];
        // Written as a negated range so that NaN fails too: from_chars reads "nan", and every
        // comparison with it is false.
        if (!ParseNumber(parts[axis], value) || !(value >= -1.0f && value <= 1.0f))
            return false;
    }
    pad.Connected = true;
    return true;
}

bool ParsePadButtons(std::string_view text, GamepadState& pad)
{
    std::bitset<GamepadState::ButtonCount> held;
    if (!ParseCodes(text, held))
        return false;
    for (size_t i = 0; i < held.size(); ++i)
        pad.Buttons[i] = held[i];
    return true;
}

bool ParseCursor(std::string_view text, InputState& state)
{
    const std::vector<std::string_view> parts = Split(text, ',');
    // from_chars also accepts "inf" and "nan". A NaN would besides never equal itself, so states
    // holding one could not be compared.
    return parts.size() == 2 && ParseNumber(parts[0], state.CursorX) && ParseNumber(parts[1], state.CursorY) &&
           std::isfinite(state.CursorX) && std::isfinite(state.CursorY);
}

// Reads the input fields of one record into `state`; returns the reason it cannot, or "".
std::string ParseState(const std::vector<std::string_view>& fields, int version, InputState& state)
{
    struct Field {
        std::string_view Name;
        int Since; // the first version that has it
        bool Seen;
    };
    // The checks after the loop reach cursor, pad and pad-buttons by their places here (2, 3 and
    // 4), so a new field belongs at the end.
    std::array<Field, 5> known = {{
        {"keys", 1, false}, {"buttons", 1, false}, {"cursor", 1, false}, {"pad", 2, false}, {"pad-buttons", 2, false},
    }};
    for (std::string_view field : fields) {
        // Only the first '=' splits the field. Without one, the name becomes the whole word and
        // the field is rejected below.
        const size_t equals = field.find('=');
        const std::string_view name = field.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
        // A field newer than the file's version counts as unknown, so "pad" in a version 1 file is
        // an error.
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const Field& f) { return f.Name == name && f.Since <= version; });
        if (it == known.end() || equals == std::string_view::npos)
            return "unknown field \"" + std::string(field) + "\"";
        if (it->Seen)
            return "field \"" + std::string(name) + "\" given twice";
        it->Seen = true;

        // The name is known to be in the table, so the last branch can only be pad-buttons. A new
        // field needs a branch of its own before it.
        const bool valid = name == "keys"      ? ParseCodes(value, state.Keys)
                           : name == "buttons" ? ParseCodes(value, state.Buttons)
                           : name == "cursor"  ? ParseCursor(value, state)
                           : name == "pad"     ? ParsePadAxes(value, state.Pad)
                                               : ParsePadButtons(value, state.Pad);
        if (!valid)
            return "bad value in \"" + std::string(field) + "\"";
    }
    if (!known[2].Seen)
        return "no cursor=x,y";
    // Tested after the loop, so the two fields may come in either order.
    if (known[4].Seen && !known[3].Seen)
        return "pad-buttons without pad";
    return {};
}

} // namespace

uint64_t InputRecording::CountSteps() const
{
    uint64_t steps = 0;
    for (const InputRun& run : Runs)
        steps += run.Steps;
    return steps;
}

// Only the last run is compared, which keeps the order of play: inputs A, A, B, A give runs of 2,
// 1 and 1 steps.
void InputRecording::AddStep(const InputState& state)
{
    if (!Runs.empty() && Runs.back().State == state)
        ++Runs.back().Steps;
    else
        Runs.push_back({state, 1});
}

// Asks `input` itself and not the static polls, so it also works on an input that is not the
// installed one, such as the one behind a recorder.
InputState CaptureInput(Input& input)
{
    InputState state;
    // Codes below Space name no key.
    for (int key = GLFW_KEY_SPACE; key < InputState::KeyCount; ++key)
        state.Keys[static_cast<size_t>(key)] = input.KeyDown(key);
    for (int button = 0; button < InputState::ButtonCount; ++button)
        state.Buttons[static_cast<size_t>(button)] = input.MouseButtonDown(button);
    const auto [x, y] = input.Cursor();
    state.CursorX = x;
    state.CursorY = y;
    state.Pad = input.Pad();
    return state;
}

// Gives the same layout as InputRecorder writes. Each run needs at least one step, which AddStep
// ensures, because the reader refuses "steps=0".
std::string FormatInputRecording(const InputRecording& recording)
{
    std::string text = std::string(Header) + ' ' + std::to_string(Version) + '\n' + std::string(StartComment) + "start" +
                       FormatState(recording.Start) + '\n';
    for (const InputRun& run : recording.Runs)
        text += "steps=" + std::to_string(run.Steps) + FormatState(run.State) + '\n';
    return text;
}

std::optional<InputRecording> ReadInputRecording(const std::filesystem::path& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = path.string() + ": cannot be opened";
        return std::nullopt;
    }

    InputRecording recording;
    // 0 means the header line has not been read yet; accepted versions start at 1.
    int version = 0;
    bool start = false;
    uint64_t total = 0;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const auto fail = [&](const std::string& reason) {
            error = path.string() + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        };
        // The words are views into `line` and die with the next getline, so whatever is kept must
        // be parsed into `recording` within this pass.
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].front() == '#')
            continue;

        if (version == 0) {
            int given = 0;
            if (words.size() != 2 || words[0] != Header || !ParseNumber(words[1], given))
                return fail("not an input recording (it must start with \"vantor-input " + std::to_string(Version) +
                            "\")");
            if (given < FirstVersion || given > Version)
                return fail("version " + std::to_string(given) + " is not supported (" + std::to_string(FirstVersion) +
                            " to " + std::to_string(Version) + " are)");
            version = given;
            continue;
        }

        const std::vector<std::string_view> fields(words.begin() + 1, words.end());
        InputState state;
        if (words[0] == "start") {
            if (start)
                return fail("a second start record");
            if (const std::string reason = ParseState(fields, version, state); !reason.empty())
                return fail(reason);
            recording.Start = state;
            start = true;
            continue;
        }

        uint64_t steps = 0;
        // The prefix is tested first, so substr(6) cannot throw on a shorter word. "steps=120"
        // leaves "120" to parse.
        if (words[0].substr(0, 6) != "steps=" || !ParseNumber(words[0].substr(6), steps) || steps == 0)
            return fail("a record starts with \"start\" or \"steps=N\" with N at least 1");
        if (!start)
            return fail("steps before the start record");
        // Subtracting from the maximum keeps the test itself from overflowing, and it lets
        // CountSteps add up the runs without wrapping.
        if (steps > std::numeric_limits<uint64_t>::max() - total)
            return fail("too many steps");
        if (const std::string reason = ParseState(fields, version, state); !reason.empty())
            return fail(reason);
        total += steps;
        recording.Runs.push_back({state, steps});
    }
    if (!start) {
        error = path.string() + ": " + (version != 0 ? "no start record" : "empty");
        return std::nullopt;
    }
    return recording;
}

// ---- Recording ----

InputRecorder::InputRecorder(const std::filesystem::path& path) : Live(SetInstance(this))
{
    // Live is already set here, so polls are forwarded even when the file cannot be opened.
    File.open(path, std::ios::out | std::ios::trunc);
    if (!File) {
        if (const auto& logger = Log::GetCoreLogger())
            logger->error("Cannot record the input: {0} cannot be written", path.string());
        return;
    }
    File << Header << ' ' << Version << '\n' << StartComment << "start" << FormatState(CaptureInput(*Live)) << '\n';
}

// The last run has had no change of input after it to write it out, so it is written here; the
// stream then closes with the object.
InputRecorder::~InputRecorder()
{
    WriteRun();
    SetInstance(Live);
}

void InputRecorder::WriteRun()
{
    if (Run.Steps > 0 && File.is_open())
        File << "steps=" << Run.Steps << FormatState(Run.State) << '\n';
    Run.Steps = 0;
}

// The application samples only the installed input, so without this call the live one would keep
// its old snapshot.
void InputRecorder::SampleImpl()
{
    Live->SampleImpl();
}

// The live input changes only when it is sampled, between frames, so what it
// answers now is what the step about to run will read.
void InputRecorder::BeginStepImpl()
{
    // The live input moves on first, so one that keeps time in steps is captured as this step will
    // see it.
    Live->BeginStepImpl();
    const InputState state = CaptureInput(*Live);
    // A run is written once a different input follows it: for A, A, B the third step writes
    // "steps=2" with A, then starts a run of B.
    if (Run.Steps > 0 && !(state == Run.State))
        WriteRun();
    Run.State = state;
    ++Run.Steps;
}

bool InputRecorder::IsKeyPressedImpl(int keyCode)
{
    return Live->IsKeyPressedImpl(keyCode);
}

bool InputRecorder::IsMouseButtonPressedImpl(int button)
{
    return Live->IsMouseButtonPressedImpl(button);
}

std::pair<float, float> InputRecorder::GetMousePositionImpl()
{
    return Live->GetMousePositionImpl();
}

GamepadState InputRecorder::GetGamepadImpl()
{
    return Live->GetGamepadImpl();
}

// ---- Replay ----

InputReplay::InputReplay(InputRecording recording, Scope scope)
    : Recording(std::move(recording)), Current(Recording.Start), Total(Recording.CountSteps()),
      Private(scope == Scope::Private), Previous(Private ? nullptr : SetInstance(this))
{
}

InputReplay::~InputReplay()
{
    if (!Private)
        SetInstance(Previous);
}

// With runs of 2 and 1 steps, calls one and two answer the first run, call three the second, and
// call four finds no run left and lets go of everything.
void InputReplay::BeginStepImpl()
{
    if (RunIndex >= Recording.Runs.size()) {
        if (!Ended) {
            if (const auto& logger = Log::GetCoreLogger())
                logger->info("The input recording has ended after {0} steps", Played);
            Ended = true;
        }
        // Cleared part by part, because resetting the whole state would throw the cursor to 0,0.
        Current.Keys.reset();
        Current.Buttons.reset();
        Current.Pad = GamepadState{};
        return;
    }
    const InputRun& run = Recording.Runs[RunIndex];
    Current = run.State;
    ++Played;
    // The index moves on for the next call, while Current keeps this run's input for the step now
    // starting. The count is raised before the comparison, so a run must have at least one step.
    if (++StepInRun == run.Steps) {
        ++RunIndex;
        StepInRun = 0;
    }
}

// Codes out of range, such as GLFW_KEY_UNKNOWN (-1), read as not held; the bitset's [] does no
// check of its own.
bool InputReplay::IsKeyPressedImpl(int keyCode)
{
    return keyCode >= 0 && keyCode < InputState::KeyCount && Current.Keys[static_cast<size_t>(keyCode)];
}

bool InputReplay::IsMouseButtonPressedImpl(int button)
{
    return button >= 0 && button < InputState::ButtonCount && Current.Buttons[static_cast<size_t>(button)];
}

std::pair<float, float> InputReplay::GetMousePositionImpl()
{
    return {Current.CursorX, Current.CursorY};
}

GamepadState InputReplay::GetGamepadImpl()
{
    return Current.Pad;
}

} // namespace Vantor
