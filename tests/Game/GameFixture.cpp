#include "GameFixture.h"

#include "Core/Log.h"
#include "World/Character.h"

#include <glad/gl.h>


const char* const TinyWindowSettings = "[window]\nwindow_width = 96\nwindow_height = 64\n";
const char* const SmallWindowSettings = "[window]\nwindow_width = 320\nwindow_height = 192\n";

glm::ivec3 WindowImage::At(int x, int y) const
{
    const size_t at = (static_cast<size_t>(Height - 1 - y) * Width + x) * 4;
    return {Rgba[at], Rgba[at + 1], Rgba[at + 2]};
}

void GameTest::StartGame(const std::string& settings)
{
    namespace fs = std::filesystem;
    const fs::path buildAssets = fs::current_path() / "assets";
    RunDirectory = std::make_unique<TempDir>();
    const fs::path runAssets = RunDirectory->Path() / "assets";
    fs::create_directory(runAssets);
    for (const char* directory : {"shader", "models", "textures", "fonts"})
        fs::create_directory_symlink(buildAssets / directory, runAssets / directory);
    RunDirectory->WriteText("assets/settings.ini", settings);

    PreviousDirectory = fs::current_path();
    fs::current_path(RunDirectory->Path());
    Vantor::Log::Init();
    TheGame = std::make_unique<Game>();
}

void GameTest::TearDown()
{
    TheGame.reset();
    if (!PreviousDirectory.empty())
        std::filesystem::current_path(PreviousDirectory);
    RunDirectory.reset();
}

void GameTest::RunFrames(int count, float frameTime)
{
    for (int i = 0; i < count; ++i)
        TheGame->RunFrame(Vantor::Timestep(frameTime));
}

bool GameTest::RunFramesUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit && !done(); ++i)
        RunFrames(1);
    return done();
}

bool GameTest::PressKey(int key)
{
    Vantor::KeyPressedEvent event(key, 0);
    TheGame->OnEvent(event);
    return event.Handled;
}

void GameTest::PlacePlayer(const glm::vec3& position)
{
    Layer().GetPlayer().SetPosition(position);
}

void GameTest::LoseLifeByFalling()
{
    const int lives = Layer().GetLives();
    PlacePlayer(InsideDeathZone);
    ASSERT_TRUE(RunFramesUntil([&] { return Layer().GetLives() < lives; }, 5));
}

void FrameGrabber::End(FramePhase phase)
{
    if (!Enabled || phase != FramePhase::Composite)
        return;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Last.Width = viewport[2];
    Last.Height = viewport[3];
    Last.Rgba.resize(static_cast<size_t>(Last.Width) * Last.Height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Last.Width, Last.Height, GL_RGBA, GL_UNSIGNED_BYTE, Last.Rgba.data());
}

WindowImage GameTest::GrabFrame(float frameTime)
{
    Layer().SetPhaseTimer(&Grabber);
    Grabber.Enabled = true;
    RunFrames(1, frameTime);
    Grabber.Enabled = false;
    return Grabber.Last;
}
