/*
 * Runs the real game in-process for the tests. StartGame lays out a temporary directory if none is
 * prepared, makes it the process's current directory and builds the game there; the helpers then
 * feed input and events, step frames and read the outcome through the main layer. The current
 * directory is shared by the whole process, so stopping or restarting must put the previous one
 * back. Changes to assets need a prepared run, and count for the game's start only if made before
 * it. Frames are captured through a phase timer that copies pixels while the frame is being drawn.
 */
#include "GameFixture.h"

#include "LevelChecks.h"

#include "Core/Events/ApplicationEvent.h"
#include "Core/Events/MouseEvent.h"
#include "Core/Log.h"
#include "World/Character.h"
#include "World/Physics.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>


const char* const TinyWindowSettings = "[window]\nwindow_width = 96\nwindow_height = 64\n";
const char* const SmallWindowSettings = "[window]\nwindow_width = 320\nwindow_height = 192\n";

namespace {

// Tests share one X server, and every window a test opens takes the keyboard focus from the
// others. The game pauses when its window loses the focus, which would stop a test's game at
// random; this layer on top keeps focus changes from reaching it.
class FocusShield final : public Vantor::Layer {
public:
    FocusShield() : Layer("focus shield") {}

    void OnEvent(Vantor::Event& event) override
    {
        const Vantor::EventType type = event.GetEventType();
        if (type == Vantor::EventType::WindowFocus || type == Vantor::EventType::WindowLostFocus)
            event.Handled = true;
    }
};

} // namespace

void GameTest::PrepareRun(const std::string& settings)
{
    namespace fs = std::filesystem;
    // A test's game never reads or writes the bests, nor the proven towers, of whoever runs it.
    if (!PlayerData) {
        // Made once per fixture and kept by StopGame, so a second game in the same test finds the
        // first one's data.
        PlayerData = std::make_unique<TempDir>();
        setenv("XDG_DATA_HOME", PlayerData->Path().c_str(), 1);
        setenv("XDG_CACHE_HOME", (PlayerData->Path() / "cache").c_str(), 1);
    }
    // Each file is a link of its own, so a test can put something else in the place of any one.
    const fs::path buildAssets = fs::current_path() / "assets";
    RunDirectory = std::make_unique<TempDir>();
    const fs::path runAssets = RunDirectory->Path() / "assets";
    fs::create_directory(runAssets);
    // A directory is visited before its contents, so the parent of each link exists by then:
    // shader/main.vert comes after shader.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(buildAssets)) {
        const fs::path target = runAssets / fs::relative(entry.path(), buildAssets);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
    // Must follow the loop, since creating a link fails where a file already exists.
    ReplaceAsset("assets/settings.ini", settings);
    // The player's settings go to the run's directory, never to the home of whoever runs the tests.
    setenv("XDG_CONFIG_HOME", (RunDirectory->Path() / "config").c_str(), 1);
}

std::filesystem::path GameTest::BestsDirectory() const
{
    return PlayerData->Path() / "vantor-container-climb";
}

std::filesystem::path GameTest::ProvenTowersDirectory() const
{
    return PlayerData->Path() / "cache" / "vantor-container-climb";
}

std::string GameTest::ReplaceAsset(const std::string& path, const std::string& bytes)
{
    // The link has to go first: opening it for writing would follow it and overwrite the build's
    // own file.
    RemoveAsset(path);
    const std::filesystem::path file = RunPath(path);
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

void GameTest::RemoveAsset(const std::string& path)
{
    std::filesystem::remove(RunPath(path));
}

std::string GameTest::ReadBuildAsset(const std::string& path)
{
    // Resolved against the current directory, which is the run's while a game is running. A file
    // that can't be opened gives an empty string.
    std::ifstream file(std::filesystem::current_path() / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void GameTest::StartGame(const std::string& settings)
{
    // A second start in one test begins afresh.
    if (TheGame)
        StopGame();
    // With a run already prepared, `settings` is ignored and the files there stay as the test left
    // them.
    if (!RunDirectory)
        PrepareRun(settings);
    PreviousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(RunDirectory->Path());
    Vantor::Log::Init();
    TheGame = std::make_unique<Game>(PlayerSettingsFile(), Tower ? *Tower : DesignTower());
    TheGame->PushLayer(std::make_unique<FocusShield>());
    // The card covers the middle of the window, which most tests look at.
    if (!ShowControlsCard)
        Layer().HideControlsCard();
}

void GameTest::RestartGame()
{
    // Not StopGame, which would delete the run's directory; keeping it makes StartGame skip the
    // layout and reuse the saved files.
    TheGame.reset();
    std::filesystem::current_path(PreviousDirectory);
    PreviousDirectory.clear();
    StartGame();
}

void GameTest::TearDown()
{
    StopGame();
}

void GameTest::StopGame()
{
    // The game ends while its directory is still current, and the directory is deleted only after
    // the process has left it. TearDown may come here after a test has stopped the game itself,
    // hence the check for an empty path.
    TheGame.reset();
    if (!PreviousDirectory.empty())
        std::filesystem::current_path(PreviousDirectory);
    PreviousDirectory.clear();
    RunDirectory.reset();
}

void GameTest::RunFrames(int count, float frameTime)
{
    for (int i = 0; i < count; ++i)
        TheGame->RunFrame(Vantor::Timestep(frameTime));
}

bool GameTest::RunFramesUntil(const std::function<bool()>& done, int limit)
{
    // The condition is tested before each frame, so one that already holds runs none. It is
    // evaluated again for the result and should have no side effects.
    for (int i = 0; i < limit && !done(); ++i)
        RunFrames(1);
    return done();
}

bool GameTest::PressKey(int key)
{
    // Only the event is sent; the scripted input's held keys don't change, so walking needs
    // Input.Press.
    Vantor::KeyPressedEvent event(key, 0);
    TheGame->OnEvent(event);
    return event.Handled;
}

void GameTest::PointAt(float x, float y)
{
    glfwSetCursorPos(static_cast<GLFWwindow*>(TheGame->GetWindow().GetNativeWindow()), x, y);
    Vantor::MouseMovedEvent moved(x, y);
    TheGame->OnEvent(moved);
}

void GameTest::PlacePlayer(const glm::vec3& position)
{
    Layer().GetPlayer().SetPosition(position);
}

void GameTest::CollectAllPackages()
{
    for (const PackageData& package : Layer().GetLevel().Packages) {
        PlacePlayer(package.ZoneCentre);
        RunFrames(2);
    }
}

void GameTest::WinTheTower()
{
    Input.Press(GLFW_KEY_W);
    RunFrames(2);
    Input.Release(GLFW_KEY_W);
    CollectAllPackages();
    ASSERT_TRUE(Layer().GetRunResult());
}

void GameTest::ExpectRestingOnTheFirstTop()
{
    const Level& level = Layer().GetLevel();
    const int first = ContainerUnder(level, level.PlayerStart.x, level.PlayerStart.z, level.PlayerStart.y);
    // Stops a negative index from becoming a huge one in the cast below. A failed ASSERT leaves
    // only this helper, not the calling test.
    ASSERT_GE(first, 0);
    const float top = ContainerBox(level.Containers[static_cast<size_t>(first)]).Max.y;
    const glm::vec3 robot = Vantor::ToGlm(Layer().GetPlayer().GetBody()->getWorldTransform().getOrigin());
    EXPECT_NEAR(robot.y, top + PlayerHeight * 0.5f, 0.05f);
    EXPECT_NEAR(robot.x, level.PlayerStart.x, 0.05f);
    EXPECT_NEAR(robot.z, level.PlayerStart.z, 0.05f);
}

void GameTest::LoseLifeByFalling()
{
    const int lives = Layer().GetLives();
    PlacePlayer(InsideDeathZone);
    ASSERT_TRUE(RunFramesUntil([&] { return Layer().GetLives() < lives; }, 5));
}

namespace {

HdrImage ReadAttachment(GLenum attachment, int width, int height)
{
    // One vec4 per pixel matches GL_RGBA with GL_FLOAT: 96 by 64 gives 6144 texels of 16 bytes, so
    // rows need no padding. The caller binds the framebuffer to read first.
    HdrImage image{width, height, std::vector<glm::vec4>(static_cast<size_t>(width) * height)};
    glReadBuffer(attachment);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, image.Texels.data());
    return image;
}

} // namespace

void FrameGrabber::End(FramePhase phase)
{
    if (Enabled && SceneFramebuffer != 0 && phase == FramePhase::Hud) {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, SceneFramebuffer);
        SceneColour = ReadAttachment(GL_COLOR_ATTACHMENT0, viewport[2], viewport[3]);
        BrightParts = ReadAttachment(GL_COLOR_ATTACHMENT1, viewport[2], viewport[3]);
        // Back to the window's framebuffer, so later reads don't take the scene's.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    if (!Enabled || phase != FramePhase::Composite)
        return;
    ReadWindow(Last);
}

WindowImage GameTest::GrabFrame(float frameTime)
{
    // Set on each call because a restarted game has a new layer. The timer stays attached, and
    // Enabled limits the slow readback to this one frame.
    Layer().SetPhaseTimer(&Grabber);
    Grabber.Enabled = true;
    RunFrames(1, frameTime);
    Grabber.Enabled = false;
    return Grabber.Last;
}

// Runs per simulation step, not per frame, so a short frame may add nothing and a long one several
// entries. Both lists grow together: the same index means the same step.
void StepProbe::OnFixedUpdate(Vantor::Timestep)
{
    const Vantor::Character& player = Game.GetPlayer();
    Positions.push_back(Vantor::ToGlm(player.GetBody()->getWorldTransform().getOrigin()));
    Headings.push_back(player.GetHeading());
}
