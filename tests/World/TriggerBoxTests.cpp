/*
 * Checks that a trigger box contains only points strictly inside it, with a table of named points
 * run through one parameterised test. Points on a face or an edge count as outside, and so do
 * points beyond them.
 */
#include "World/TriggerBox.h"

#include <gtest/gtest.h>

using Vantor::TriggerBox;

struct PointCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* Name;
    glm::vec3 Point;
    bool Inside;
};

void PrintTo(const PointCase& point, std::ostream* out)
{
    *out << point.Name;
}

class TriggerBoxContains : public ::testing::TestWithParam<PointCase> {};

// A box centred on (1, 2, 3) of size 2 x 4 x 6: it spans x 0..2, y 0..4, z 0..6.
TEST_P(TriggerBoxContains, OnlyStrictlyInside)
{
    const TriggerBox box(glm::vec3(1.0f, 2.0f, 3.0f), 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(box.Contains(GetParam().Point), GetParam().Inside);
}

// Each face is tried with the other two coordinates at the centre, so a comparison that lets
// equality through fails in exactly the case named after it.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerBoxContains,
    ::testing::Values(
        PointCase{"Centre", {1.0f, 2.0f, 3.0f}, true},
        PointCase{"NearCorner", {0.01f, 0.01f, 0.01f}, true},
        PointCase{"NearFarCorner", {1.99f, 3.99f, 5.99f}, true},
        PointCase{"OnLowXFace", {0.0f, 2.0f, 3.0f}, false},
        PointCase{"OnHighXFace", {2.0f, 2.0f, 3.0f}, false},
        PointCase{"OnLowYFace", {1.0f, 0.0f, 3.0f}, false},
        PointCase{"OnHighYFace", {1.0f, 4.0f, 3.0f}, false},
        PointCase{"OnLowZFace", {1.0f, 2.0f, 0.0f}, false},
        PointCase{"OnHighZFace", {1.0f, 2.0f, 6.0f}, false},
        PointCase{"OnEdge", {2.0f, 4.0f, 3.0f}, false},
        PointCase{"OutsideX", {-0.5f, 2.0f, 3.0f}, false},
        PointCase{"AboveY", {1.0f, 4.5f, 3.0f}, false},
        PointCase{"BeyondZ", {1.0f, 2.0f, 6.5f}, false}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.Name; });
