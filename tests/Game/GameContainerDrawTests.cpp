// How the real game draws a tower's containers: far away with their far models, which look as the
// near ones do there; not at all when nearer ones hide them, which changes no pixel; and, however
// big the tower, without allocating.
#include "AllocationCounter.h"
#include "GameFixture.h"

#include "Container.h"
#include "Level.h"
#include "TowerGenerator.h"

#include <GLFW/glfw3.h>

#include <cmath>

namespace {

const char* const MediumWindowSettings = "[window]\nwindow_width = 640\nwindow_height = 384\n";

// A lone container of `model`, the robot on its roof, the design's lights and no crates; the
// packages wait out of sight under the floor.
Level LoneContainer(int model)
{
    Level level = DesignTower();
    const glm::vec3 size = ContainerModelSize(model);
    const glm::vec3 centre(-8.0f, size.y * 0.5f, -8.0f);
    level.Containers = {{model, Paint::Blue, centre, glm::vec3(0.0f)}};
    level.PlayerStart = centre + glm::vec3(0.0f, size.y * 0.5f + 1.0f, 0.0f);
    level.Cubes.clear();
    level.CrateGoal.reset();
    for (PackageData& package : level.Packages)
        package.Marker.y -= 60.0f;
    return level;
}

// Where the eye is `distance` from the nearest point of an unturned box of `half` extents about
// `centre`, along `direction` from its centre.
glm::vec3 EyeAt(const glm::vec3& centre, const glm::vec3& half, const glm::vec3& direction, float distance)
{
    const auto distanceAt = [&](float t) {
        const glm::vec3 local = glm::abs(direction * t) - half;
        return glm::length(glm::max(local, glm::vec3(0.0f)));
    };
    float low = 0.0f;
    float high = distance + glm::length(half);
    for (int i = 0; i < 60; ++i) {
        const float middle = 0.5f * (low + high);
        (distanceAt(middle) < distance ? low : high) = middle;
    }
    return centre + direction * high;
}

class ContainerDraws : public GameTest {
protected:
    // Runs a frame seen by the free camera from `eye`, looking at `target`.
    WindowImage SeenFrom(const glm::vec3& eye, const glm::vec3& target)
    {
        Layer().PlaceFreeCamera(eye, target);
        return GrabFrame();
    }
};

// Each container model seen from its ends, its sides, two corners and from above, half a millimetre
// nearer and farther than where its far model takes over: the pictures differ in a few pixels along
// edges that a bevel or a locking bar's side touched (measured: at least 47.8 dB, at most 0.19% of
// the pixels by more than 30 levels).
TEST_F(ContainerDraws, FarModelIsDrawnFromItsDistanceOnAndLooksLikeTheNearOneThere)
{
    const glm::vec3 directions[] = {
        {1.0f, 0.25f, 0.0f}, {-1.0f, 0.25f, 0.0f}, {0.0f, 0.3f, 1.0f}, {0.0f, 0.3f, -1.0f},
        {1.0f, 0.6f, 1.0f},  {-0.7f, 0.5f, -1.0f}, {0.2f, 1.0f, 0.3f},
    };
    for (int model = 1; model <= 4; ++model) {
        SCOPED_TRACE("container model " + std::to_string(model));
        Tower = LoneContainer(model);
        StartGame(MediumWindowSettings);
        ASSERT_TRUE(PressKey(GLFW_KEY_F2));
        ASSERT_TRUE(PressKey(GLFW_KEY_F3)); // no HUD, whose clock would change between frames
        RunFrames(90); // the robot lands on the roof and stands
        ASSERT_TRUE(RunFramesUntil([this] { return Layer().HasTakenFarModels(); }, 600));
        const ContainerPlacement& placement = Tower->Containers.front();
        const glm::vec3 half = ContainerModelSize(model) * 0.5f;
        const float pixelsPerMetre =
            static_cast<float>(Layer().GetWindowHeight()) * Layer().GetProjection()[1][1] * 0.5f;
        const float switchAt = Container::FarModelDistance(pixelsPerMetre);
        for (const glm::vec3& towards : directions) {
            const glm::vec3 direction = glm::normalize(towards);
            SCOPED_TRACE(testing::Message() << "seen from (" << direction.x << ", " << direction.y << ", "
                                            << direction.z << ")");
            const WindowImage nearer =
                SeenFrom(EyeAt(placement.Position, half, direction, switchAt - 0.0005f), placement.Position);
            EXPECT_EQ(Layer().GetContainerDraws().Far, 0);
            const WindowImage farther =
                SeenFrom(EyeAt(placement.Position, half, direction, switchAt + 0.0005f), placement.Position);
            EXPECT_EQ(Layer().GetContainerDraws().Far, 1);
            EXPECT_GE(Psnr(nearer, farther), 45.0);
            EXPECT_LT(CountDifferences(nearer, farther, 30), nearer.Width * nearer.Height * 3 / 1000);
        }
    }
}

// The design's tower and the biggest a generated tower gets.
std::vector<Level> TowersToSee()
{
    TowerOptions biggest;
    biggest.Containers = 150;
    return {DesignTower(), GenerateTower(42, biggest)->Tower};
}

// Seen from all round, from above, from among its containers and from under the floor, a tower
// looks the same to the pixel whether the containers hidden behind others are drawn or not, and
// many are not drawn.
TEST_F(ContainerDraws, LeavingOutHiddenContainersChangesNoPixel)
{
    for (const Level& level : TowersToSee()) {
        SCOPED_TRACE(level.Name);
        Tower = level;
        StartGame(SmallWindowSettings);
        ASSERT_TRUE(PressKey(GLFW_KEY_F2));
        ASSERT_TRUE(PressKey(GLFW_KEY_F3));
        RunFrames(60);
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (const ContainerPlacement& placement : level.Containers) {
            low = glm::min(low, placement.Position);
            high = glm::max(high, placement.Position);
        }
        const glm::vec3 middle = (low + high) * 0.5f;
        const float reach = glm::length(high - low) * 0.5f;
        std::vector<std::pair<glm::vec3, glm::vec3>> views; // eye, target
        for (int around = 0; around < 8; ++around) {
            const float angle = glm::radians(45.0f * static_cast<float>(around) + 10.0f);
            for (const float height : {2.0f, 0.5f * high.y, high.y + 15.0f}) {
                const glm::vec3 eye(middle.x + std::cos(angle) * (reach + 12.0f), height,
                                    middle.z + std::sin(angle) * (reach + 12.0f));
                views.push_back({eye, glm::vec3(middle.x, height * 0.6f, middle.z)});
            }
        }
        for (const ContainerPlacement& placement : {level.Containers[3], level.Containers[level.Containers.size() / 2]})
            views.push_back({placement.Position + glm::vec3(0.0f, 9.0f, 0.0f), middle});
        views.push_back({middle + glm::vec3(4.0f, -6.0f, 3.0f), middle + glm::vec3(0.0f, 20.0f, 0.0f)});

        int leftOut = 0;
        for (const auto& [eye, target] : views) {
            SCOPED_TRACE(testing::Message() << "seen from (" << eye.x << ", " << eye.y << ", " << eye.z << ")");
            Layer().PlaceFreeCamera(eye, target);
            Layer().SetCullsHiddenContainers(false);
            const WindowImage every = GrabFrame(0.0f);
            Layer().SetCullsHiddenContainers(true);
            const WindowImage culled = GrabFrame(0.0f);
            ASSERT_EQ(every.Rgba.size(), culled.Rgba.size());
            EXPECT_EQ(CountDifferences(every, culled, 0), 0);
            leftOut += Layer().GetContainerDraws().InView - Layer().GetContainerDraws().Drawn;
        }
        EXPECT_GT(leftOut, static_cast<int>(level.Containers.size()));
    }
}

// Once the robot stands, a frame allocates nothing, from the follow camera or the free one, on the
// biggest tower as on the design's.
TEST_F(ContainerDraws, SteadyFramesAllocateNothing)
{
    for (const Level& level : TowersToSee()) {
        SCOPED_TRACE(level.Name);
        Tower = level;
        StartGame(SmallWindowSettings);
        RunFrames(90);
        ASSERT_TRUE(RunFramesUntil([this] { return Layer().HasTakenFarModels(); }, 600));
        long before = AllocationsSoFar();
        RunFrames(60);
        EXPECT_EQ(AllocationsSoFar() - before, 0) << "follow camera";
        ASSERT_TRUE(PressKey(GLFW_KEY_F2));
        RunFrames(2);
        before = AllocationsSoFar();
        RunFrames(60);
        EXPECT_EQ(AllocationsSoFar() - before, 0) << "free camera";
    }
}

} // namespace
