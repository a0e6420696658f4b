#include "MainLayer.h"

#include "ProvingScreen.h"
#include "TowerProving.h"

#include "Core/Application.h"
#include "Core/InputRecording.h"
#include "Core/Log.h"
#include "Core/Window.h"
#include "Renderer/TextRenderer.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h> // Required for: key and gamepad button codes

#include <chrono>
#include <thread>

namespace {

// While a tower is proven the game's thread waits this long each frame, leaving the cores to the
// proof; the screen still answers within a frame of the player.
constexpr std::chrono::milliseconds ProvingFrameWait(25);

} // namespace

void MainLayer::ProveAndPlay(uint64_t seed, bool demo)
{
    Proving.reset();
    if (std::optional<ProvenTower> proven = ProvenTowers.Find(seed)) {
        Vantor::Log::GetClientLogger()->trace("{0} was proven before", proven->Tower.Tower.Name);
        PlayProvenTower(*proven, demo);
        return;
    }
    Vantor::Log::GetClientLogger()->trace("Proving that a person can climb {0}", TowerName(seed));
    Proving = std::make_unique<TowerProving>(seed, ProvenTowers);
    ProvingDemo = demo;
    ProvingFromMenu = Paused;
    CancellingProof = false;
    ProvingFrameDrawn = false;
    // The game holds still under the screen, its sounds too, and the pointer is free. The follow
    // camera is put behind the robot first: at the start of the game it has not been yet.
    KeepFollowCameraInSight();
    UpdateCameras(0.0f);
    App.SetPaused(true);
    App.GetWindow().SetCursorCaptured(false);
}

// Once a frame: a proven tower starts, a cancelled proof gives the game back as it was.
void MainLayer::UpdateProving()
{
    if (!Proving)
        return;
    switch (Proving->GetState()) {
    case ProvingState::Proving: std::this_thread::sleep_for(ProvingFrameWait); break;
    case ProvingState::Proven: {
        // Taken from the proving before it goes.
        const std::unique_ptr<TowerProving> done = std::move(Proving);
        PlayProvenTower(done->GetTower(), ProvingDemo);
        break;
    }
    case ProvingState::Unproven: break; // the screen says so until the player has read it
    case ProvingState::Cancelled: LeaveProving(); break;
    }
}

void MainLayer::PlayProvenTower(const ProvenTower& proven, bool demo)
{
    // The climb answers for the player from the tower's first step, so the run begins seeing it.
    TowerDemo.reset();
    if (demo) {
        TowerDemo = std::make_unique<Vantor::InputReplay>(proven.Climb);
        SetSavesBests(false);
        WatchReplay(true);
    }
    PlayTower(proven.Tower.Tower);
}

// Back to the game as it was before the proof: the menu it was started from, or play.
void MainLayer::LeaveProving()
{
    Proving.reset();
    if (!ProvingFromMenu)
        SetPaused(false);
}

bool MainLayer::OnProvingKey(int key)
{
    const bool failed = Proving->GetState() == ProvingState::Unproven;
    if (failed && (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER || key == GLFW_KEY_BACKSPACE)) {
        LeaveProving();
    } else if (!failed && key == GLFW_KEY_BACKSPACE) {
        Proving->Cancel();
        CancellingProof = true;
    }
    return true;
}

bool MainLayer::OnProvingPadButton(int button)
{
    const bool failed = Proving->GetState() == ProvingState::Unproven;
    if (failed && (button == GLFW_GAMEPAD_BUTTON_A || button == GLFW_GAMEPAD_BUTTON_B)) {
        LeaveProving();
    } else if (!failed && (button == GLFW_GAMEPAD_BUTTON_B || button == GLFW_GAMEPAD_BUTTON_BACK)) {
        Proving->Cancel();
        CancellingProof = true;
    }
    return true;
}

// Straight onto the window after the composite, like the menu.
void MainLayer::RenderProving()
{
    if (!Proving)
        return;
    glDisable(GL_DEPTH_TEST);
    DescribeProving(Proving->GetStatus(), CancellingProof, PadInUse).Draw(*HudText, ScreenSize());
    glEnable(GL_DEPTH_TEST);
}
