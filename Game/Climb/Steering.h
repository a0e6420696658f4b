#pragma once

#include "LevelRun.h"
#include "Trial.h"

#include <optional>
#include <vector>

// Steering the robot of a LevelRun the way a player does, through the keys and
// the cursor: every step's input is appended to `inputs` and run.

// The input of the next step: the keys of `command`, and the cursor moved so
// the game turns the robot by `turn` degrees (the command's own turn is
// ignored).
Vantor::InputState InputFor(const Vantor::InputState& last, const Vantor::CharacterCommand& command, float turn);

// The cursor motion that turns the robot by `degrees`.
float CursorForTurn(float degrees);

// Walks the robot to stand still within 0.15 m of `point` on the top it stands
// on, facing `facing` (or any way, when not given). False when there is no way
// across the top or it takes too long.
bool WalkTo(LevelRun& run, std::vector<Vantor::InputState>& inputs, const glm::vec2& point,
            std::optional<float> facing);

// Holds still for at least `atLeast` steps and until the robot has stopped.
void Rest(LevelRun& run, std::vector<Vantor::InputState>& inputs, int atLeast);

// Runs `trial` from where the robot stands, facing its way: the run, the jump,
// the flight and the landing. Returns the surface it comes to rest on, or -1.
int RunTrial(LevelRun& run, std::vector<Vantor::InputState>& inputs, const Trial& trial);
