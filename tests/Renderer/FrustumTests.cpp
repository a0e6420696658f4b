/*
 * Puts a table of spheres through Frustum::MayContainSphere for one fixed camera and compares the
 * answers with the expected ones. Cases sit on both sides of a plane, so a test that looked only
 * at centres, or ignored the radius, would fail.
 */
#include "Renderer/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The game's projection, looking from the origin down -z.
const glm::mat4 ProjectionView = glm::perspective(glm::radians(45.0f), 1280.0f / 768.0f, 0.5f, 100.0f) *
                                 glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));

TEST(Frustum, KeepsSpheresThatReachIntoTheViewAndDropsThoseWhollyOutside)
{
    struct Case {
        const char* Where;
        glm::vec3 Centre;
        float Radius;
        bool Visible;
    };
    // At 10 units away the view is about 4.1 units high and 6.9 wide on each side of the axis.
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, -10.0f}, 1.0f, true},
        {"behind", {0.0f, 0.0f, 10.0f}, 1.0f, false},
        {"behind, reaching past the near plane", {0.0f, 0.0f, 1.0f}, 2.0f, true},
        {"left, outside", {-9.0f, 0.0f, -10.0f}, 1.0f, false},
        {"left, straddling the edge", {-7.5f, 0.0f, -10.0f}, 1.0f, true},
        {"right, outside", {9.0f, 0.0f, -10.0f}, 1.0f, false},
        {"above, outside", {0.0f, 6.0f, -10.0f}, 1.0f, false},
        {"below, straddling the edge", {0.0f, -4.5f, -10.0f}, 1.0f, true},
        {"beyond the far plane", {0.0f, 0.0f, -102.0f}, 1.0f, false},
        {"a large box beside the camera", {-12.0f, 0.0f, 0.0f}, 13.0f, true},
    };
    // At depth 10 the left plane is at x = -6.9 and leans outward. A centre at -7.5 is about 0.5
    // outside it, less than the radius 1, so it stays; one at -9 is about 1.7 outside and is
    // dropped.
    const Vantor::Frustum frustum(ProjectionView);
    for (const Case& c : cases)
        EXPECT_EQ(frustum.MayContainSphere(c.Centre, c.Radius), c.Visible) << c.Where;
}

} // namespace
