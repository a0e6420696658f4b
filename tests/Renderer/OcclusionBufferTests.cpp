#include "Renderer/OcclusionBuffer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The game's projection over a quarter-size image of its 1280 x 768 window.
const glm::mat4 Projection = glm::perspective(glm::radians(45.0f), 1280.0f / 768.0f, 0.5f, 100.0f);
const glm::ivec2 Cells(320, 192);

struct Box {
    glm::vec3 Centre;
    glm::vec3 Half;

    glm::mat4 Model() const { return glm::translate(glm::mat4(1.0f), Centre); }
};

// Seen from the origin down -z, with a wall 10 m ahead: 8 m wide, 6 m high, 0.5 m thick.
class OcclusionBufferTest : public ::testing::Test {
protected:
    OcclusionBufferTest() { Buffer.Begin(Projection); }

    bool IsHidden(const Box& box) const { return Buffer.IsHidden(box.Model(), box.Half); }

    Vantor::OcclusionBuffer Buffer{Cells};
    const Box Wall{{0.0f, 0.0f, -10.25f}, {4.0f, 3.0f, 0.25f}};
};

TEST_F(OcclusionBufferTest, HidesABoxOnlyWhenItLiesWhollyBehindAnOccluder)
{
    Buffer.AddOccluder(Wall.Model(), Wall.Half);
    struct Case {
        const char* Where;
        Box Tested;
        bool Hidden;
    };
    // Plates facing the eye 20 m away, where the wall's outline lies 8 m to each side and 6 m up
    // and down.
    const glm::vec3 plate(1.0f, 1.0f, 0.01f);
    const Case cases[] = {
        {"straight behind it", {{0.0f, 0.0f, -20.0f}, plate}, true},
        {"behind it, half a metre inside its corner", {{6.5f, 4.5f, -20.0f}, plate}, true},
        {"behind it, reaching 5 cm past its side", {{7.05f, 0.0f, -20.0f}, plate}, false},
        {"behind it, reaching 5 cm past its top", {{0.0f, 5.05f, -20.0f}, plate}, false},
        {"behind it, reaching 5 cm past its other side", {{-7.05f, 0.0f, -20.0f}, plate}, false},
        {"behind it, reaching 5 cm past its foot", {{0.0f, -5.05f, -20.0f}, plate}, false},
        {"beside it", {{10.0f, 0.0f, -20.0f}, plate}, false},
        {"in front of it", {{0.0f, 0.0f, -5.0f}, glm::vec3(1.0f)}, false},
        {"reaching through it towards the eye", {{0.0f, 0.0f, -11.0f}, {1.0f, 1.0f, 2.0f}}, false},
        {"wholly outside the view", {{-50.0f, 0.0f, -20.0f}, glm::vec3(1.0f)}, true},
        {"behind the eye, where only the frustum can leave it out", {{0.0f, 0.0f, 20.0f}, glm::vec3(1.0f)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHidden(c.Tested), c.Hidden) << c.Where;
}

// Turned 75 degrees, the wall's face recedes steeply: across one cell its depth changes by more
// than a small plate lying on it does, and the plate stays in sight.
TEST_F(OcclusionBufferTest, APlateLyingOnAFaceSeenSlantwiseIsNotHidden)
{
    const glm::mat4 turned = glm::rotate(Wall.Model(), glm::radians(75.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Buffer.AddOccluder(turned, Wall.Half);
    for (const float along : {-3.0f, 0.0f, 3.0f}) {
        const glm::mat4 onTheFace = glm::translate(turned, glm::vec3(along, 0.0f, Wall.Half.z + 0.002f));
        EXPECT_FALSE(Buffer.IsHidden(onTheFace, glm::vec3(0.05f, 0.05f, 0.001f))) << along << " m along the face";
    }
}

TEST_F(OcclusionBufferTest, AnOccluderThatTheViewClipsOrThatHoldsTheEyeHidesNothing)
{
    const Box behind{{0.0f, 0.0f, -30.0f}, glm::vec3(1.0f)};
    const Box occluders[] = {
        {{0.0f, 0.0f, -0.6f}, {4.0f, 3.0f, 0.2f}},   // its front face is nearer than the near plane
        {{0.0f, 0.0f, -101.0f}, {50.0f, 30.0f, 0.5f}}, // beyond the far plane (and behind the box)
        {{0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}},     // around the eye: it is seen from inside
    };
    for (const Box& occluder : occluders) {
        Buffer.Begin(Projection);
        Buffer.AddOccluder(occluder.Model(), occluder.Half);
        EXPECT_FALSE(IsHidden(behind)) << "occluder at z " << occluder.Centre.z;
    }
}

// Where the ray from the eye along `direction` enters the box, in lengths of `direction`, or a
// negative number when it misses it.
float Entry(const glm::vec3& eye, const glm::vec3& direction, const Box& box)
{
    float enter = 0.0f;
    float leave = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.Centre[axis] - box.Half[axis];
        const float high = box.Centre[axis] + box.Half[axis];
        if (direction[axis] == 0.0f) {
            if (eye[axis] < low || eye[axis] > high)
                return -1.0f;
            continue;
        }
        float t0 = (low - eye[axis]) / direction[axis];
        float t1 = (high - eye[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave ? enter : -1.0f;
}

// Random stacks of boxes seen from random places. Every box found hidden is checked through rays
// four to a cell across the part of the view its corners span: none may meet it before it meets
// an occluder added before.
TEST(OcclusionBuffer, ABoxFoundHiddenShowsNothingToAnyRayThroughTheView)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
    constexpr int RaysPerCell = 4;
    int hidden = 0;
    for (int scene = 0; scene < 60; ++scene) {
        const glm::vec3 eye(between(-40.0f, 40.0f), between(1.0f, 40.0f), between(-40.0f, 40.0f));
        const glm::vec3 target(between(-5.0f, 5.0f), between(0.0f, 20.0f), between(-5.0f, 5.0f));
        const glm::mat4 projectionView = Projection * glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::mat4 fromClip = glm::inverse(projectionView);
        std::vector<Box> boxes;
        for (int i = 0; i < 40; ++i)
            boxes.push_back({{between(-15.0f, 15.0f), between(0.0f, 30.0f), between(-15.0f, 15.0f)},
                             {between(0.5f, 6.0f), between(0.5f, 3.0f), between(0.5f, 3.0f)}});
        std::sort(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) {
            return glm::distance(a.Centre, eye) < glm::distance(b.Centre, eye);
        });

        Vantor::OcclusionBuffer buffer(Cells);
        buffer.Begin(projectionView);
        std::vector<Box> occluders;
        for (const Box& box : boxes) {
            if (!buffer.IsHidden(box.Model(), box.Half)) {
                buffer.AddOccluder(box.Model(), box.Half);
                occluders.push_back(box);
                continue;
            }
            ++hidden;
            glm::vec2 low(1.0f);
            glm::vec2 high(-1.0f);
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner =
                    box.Centre + box.Half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                const glm::vec4 clip = projectionView * glm::vec4(corner, 1.0f);
                low = glm::min(low, glm::vec2(clip) / clip.w);
                high = glm::max(high, glm::vec2(clip) / clip.w);
            }
            low = glm::max(low, glm::vec2(-1.0f));
            high = glm::min(high, glm::vec2(1.0f));
            const glm::vec2 step = 2.0f / glm::vec2(Cells * RaysPerCell);
            for (float y = low.y; y <= high.y; y += step.y) {
                for (float x = low.x; x <= high.x; x += step.x) {
                    const glm::vec4 far = fromClip * glm::vec4(x, y, 1.0f, 1.0f);
                    const glm::vec3 direction = glm::vec3(far) / far.w - eye;
                    const float meetsBox = Entry(eye, direction, box);
                    if (meetsBox < 0.0f)
                        continue;
                    const bool covered = std::any_of(occluders.begin(), occluders.end(), [&](const Box& occluder) {
                        const float meetsOccluder = Entry(eye, direction, occluder);
                        return meetsOccluder >= 0.0f && meetsOccluder < meetsBox;
                    });
                    ASSERT_TRUE(covered) << "scene " << scene << ": a ray meets a box found hidden at (" << x << ", "
                                         << y << ")";
                }
            }
        }
    }
    // The scenes are dense enough that many boxes are hidden.
    EXPECT_GT(hidden, 200);
}

} // namespace
