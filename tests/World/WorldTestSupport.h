#pragma once

#include "World/Character.h"
#include "World/Physics.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

// A program that draws its triangles white, placed by the matrix "model" alone.
inline const char* const PlainVertexSource = R"(#version 430 core
layout(location = 0) in vec3 aPos;
uniform mat4 model;
void main() { gl_Position = model * vec4(aPos, 1.0); }
)";
inline const char* const PlainFragmentSource = R"(#version 430 core
out vec4 FragColor;
void main() { FragColor = vec4(1.0); }
)";

// One simulation step of the game.
constexpr float StepTime = 1.0f / 60.0f;

inline void StepWorld(btDiscreteDynamicsWorld& world)
{
    Vantor::StepPhysics(world, StepTime);
}

// The character's half of a simulation step, `steps` times: its controller
// with `command`, then the physics step.
inline void RunSteps(Vantor::Character& character, btDiscreteDynamicsWorld& world, int steps,
                     const Vantor::CharacterCommand& command = {})
{
    // The controller runs before the physics step, so the step already moves the body with what
    // the command has set.
    for (int i = 0; i < steps; ++i) {
        character.Update(StepTime, command);
        StepWorld(world);
    }
}

inline glm::vec3 BodyVelocity(const Vantor::Character& character)
{
    return Vantor::ToGlm(character.GetBody()->getLinearVelocity());
}

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    // A tolerance of 0 asks for exact equality. Failures are not fatal, so every wrong component
    // is reported.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

inline void ExpectUpper3x3Near(const glm::mat4& actual, const glm::mat4& expected, float tolerance)
{
    // glm indexes by column first. The fourth column, the translation, is left out and needs its
    // own check.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], tolerance) << "column " << column << " row " << row;
}
