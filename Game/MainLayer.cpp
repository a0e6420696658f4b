#include "MainLayer.h"

#include "Container.h"
#include "DynamicCubes.h"
#include "Game.h"
#include "GameSounds.h"
#include "Ghost.h"
#include "PlayerSettings.h"
#include "TowerProving.h"

#include "Renderer/AssetPreload.h"
#include "Renderer/MenuView.h"
#include "Renderer/Model.h"
#include "Renderer/OcclusionBuffer.h"
#include "Renderer/ParticleSystem.h"
#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "Renderer/TextRenderer.h"
#include "Renderer/TileMask.h"
#include "World/Camera.h"
#include "World/Character.h"
#include "World/DropShadow.h"
#include "World/MeshObject.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"
#include "World/TriggerBox.h"

#include "Core/Input.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h> // Required for: gamepad button codes

#include <cmath>

MainLayer::MainLayer(Game& game, Vantor::AssetPreload& assets, const std::filesystem::path& playerSettings,
                     const Level& level)
    : Layer("Example"), App(game), Tower(level)
{
    Vantor::Window& window = game.GetWindow();

    LoadSettings(window, playerSettings);
    World = Vantor::CreatePhysicsWorld();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    LoadShaders();
    CreateCharacterAndCameras(assets);
    LoadTextures(assets);
    BuildFloorAndPackages();
    LoadContainerModels(assets);
    BuildContainers();
    BuildDynamicCubes();
    CreateRenderTargets();
    SetWindowMode(window);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    CreateHudText();
    SetMaterialUniforms();
    SetLightUniforms();
    CreateSounds();
    LoadBests();
    WarmUp();
}

MainLayer::~MainLayer()
{
    // A proof under way stops first, within a fraction of a second.
    Proving.reset();

    // Every body leaves the world before the world goes: containers, cubes, then the character
    // (after the camera that follows it).
    Containers.clear();
    Cubes.reset();
    BestGhost.reset();
    FollowCamera.reset();
    Player.reset();
    World.reset();

    // The camera's distance changes with the wheel, not in the menu; it is kept when the game ends.
    if (Prefs && Prefs->Get().CameraDistance != CameraDistance)
        Prefs->Save(GetSettings());

    // The application destroys its layers before its window, so the context still exists here.
    ReleaseGLObjects();
}

void MainLayer::PlaceFreeCamera(const glm::vec3& position, const glm::vec3& target)
{
    const glm::vec3 front = glm::normalize(target - position);
    FreeCamera->Position = position;
    FreeCamera->Yaw = glm::degrees(std::atan2(front.z, front.x));
    FreeCamera->Pitch = glm::degrees(std::asin(front.y));
    FreeCamera->UpdateVectors();
}

void MainLayer::OnFixedUpdate(Vantor::Timestep step)
{
    BeginPhase(FramePhase::Rules);
    UpdateRules(step);
    EndPhase(FramePhase::Rules);
}

void MainLayer::OnUpdate(Vantor::Timestep frameTime)
{
    UpdateProving();
    TakeFarModelsOnceRead();
    PlayerControls.BeginFrame(App.IsPaused());
    ResumeIfAsked();
    Card.Update(frameTime);
    if (Vantor::Input::GetGamepad().Button(GLFW_GAMEPAD_BUTTON_BACK))
        Card.WhileBackHeld(frameTime);
    // A paused game holds still: nothing looks around or flies.
    if (!App.IsPaused())
        UpdateCameras(frameTime);
    const Eye eye = ActiveEye();
    UpdateSounds(eye);

    // While a tower is proven the game stands still: its frame is drawn once, then only shown
    // again under the proving screen, which leaves the cores to the proof.
    if (!Proving || !ProvingFrameDrawn) {
        BeginPhase(FramePhase::Scene);
        RenderScene(eye, App.GetFrameClock().GetTimeSinceStep());
        EndPhase(FramePhase::Scene);

        // The HUD goes into the scene's framebuffer, so it is blurred and composited with the scene.
        BeginPhase(FramePhase::Hud);
        RenderHud(frameTime);
        EndPhase(FramePhase::Hud);

        BeginPhase(FramePhase::Bloom);
        RenderBloom();
        EndPhase(FramePhase::Bloom);
        ProvingFrameDrawn = Proving != nullptr;
    }

    BeginPhase(FramePhase::Composite);
    RenderComposite();
    RenderMenu();
    RenderControlsCard();
    RenderProving();
    EndPhase(FramePhase::Composite);
}

void MainLayer::OnEvent(Vantor::Event& event)
{
    Vantor::EventDispatcher dispatcher(event);
    dispatcher.Dispatch<Vantor::KeyPressedEvent>([this](Vantor::KeyPressedEvent& e) { return OnKeyPressed(e); });
    dispatcher.Dispatch<Vantor::GamepadButtonPressedEvent>(
        [this](Vantor::GamepadButtonPressedEvent& e) { return OnGamepadButtonPressed(e); });
    dispatcher.Dispatch<Vantor::GamepadButtonReleasedEvent>(
        [this](Vantor::GamepadButtonReleasedEvent& e) { return OnGamepadButtonReleased(e); });
    dispatcher.Dispatch<Vantor::MouseButtonPressedEvent>(
        [this](Vantor::MouseButtonPressedEvent& e) { return OnMouseButtonPressed(e); });
    dispatcher.Dispatch<Vantor::MouseMovedEvent>([this](Vantor::MouseMovedEvent& e) { return OnMouseMoved(e); });
    dispatcher.Dispatch<Vantor::MouseScrolledEvent>(
        [this](Vantor::MouseScrolledEvent& e) { return OnMouseScrolled(e); });
    dispatcher.Dispatch<Vantor::WindowLostFocusEvent>(
        [this](Vantor::WindowLostFocusEvent& e) { return OnWindowLostFocus(e); });
    dispatcher.Dispatch<Vantor::WindowResizeEvent>(
        [this](Vantor::WindowResizeEvent& e) { return OnWindowResize(e); });
}

void MainLayer::BeginPhase(FramePhase phase) const
{
    if (PhaseTimer)
        PhaseTimer->Begin(phase);
}

void MainLayer::EndPhase(FramePhase phase) const
{
    if (PhaseTimer)
        PhaseTimer->End(phase);
}
