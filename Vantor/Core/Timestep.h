#pragma once

namespace Vantor {

// The time a frame covers, in seconds. Passed by value to every per-frame update.
class Timestep {
public:
    Timestep(float seconds = 0.0f) : Seconds(seconds) {}

    operator float() const { return Seconds; }
    float GetSeconds() const { return Seconds; }
    float GetMilliseconds() const { return Seconds * 1000.0f; }

private:
    float Seconds;
};

} // namespace Vantor
