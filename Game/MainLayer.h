#pragma once

#include "Bests.h"
#include "Controls.h"
#include "ControlsCard.h"
#include "GameEvents.h"
#include "Level.h"
#include "RunTimer.h"
#include "PauseMenu.h"
#include "ProvenTowerCache.h"
#include "Settings.h"

#include "Core/Events/ApplicationEvent.h"
#include "Core/Events/GamepadEvent.h"
#include "Core/Events/KeyEvent.h"
#include "Core/Events/MouseEvent.h"
#include "Core/Layer.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class btDiscreteDynamicsWorld;
class Container;
class DynamicCubes;
class Game;
class GameSounds;
class Ghost;
class PlayerSettings;
class TowerProving;

namespace Vantor {
class Application;
class AssetPreload;
class Camera;
class Character;
class DropShadow;
class InputReplay;
class MenuView;
class MeshObject;
class Model;
class OcclusionBuffer;
class ParticleSystem;
class PrimitiveMesh;
class Shader;
class TextRenderer;
class ThirdPersonCamera;
class TileMask;
class TriggerBox;
class Window;
struct PreloadFile;
} // namespace Vantor

// The parts of one frame, in the order they run. Rules run once per simulation
// step, so a frame may have none of them or several.
enum class FramePhase { Rules, Scene, Hud, Bloom, Composite };

// Told when each phase of a frame begins and ends, so a measuring tool can time them.
// The game itself runs without one.
class FramePhaseTimer {
public:
    virtual ~FramePhaseTimer() = default;
    virtual void Begin(FramePhase phase) = 0;
    virtual void End(FramePhase phase) = 0;
};

// How the last frame drew the level's containers.
struct ContainerDraws {
    int InView = 0; // not left out as outside the view
    int Drawn = 0;  // of them, those not hidden behind others
    int Far = 0;    // of those, drawn with their far models
};

// The HUD's status lines, top to bottom.
enum class HudLine { Lives, Packages };

// The game: builds the level, runs the rules every simulation step and renders every frame. It
// can be paused, and played again from the start once it is won or lost.
class MainLayer : public Vantor::Layer {
public:
    static constexpr int StartingLives = 3;
    // Metres the follow camera moves for a notch of the wheel or a press of a shoulder button.
    static constexpr float CameraZoomStep = 1.0f;

    // Builds the scene of `level`, taking its images and models from `assets`, which was started
    // with PreloadFiles(). The settings are the asset directory's with the player's file
    // `playerSettings` over them (none when empty).
    MainLayer(Game& game, Vantor::AssetPreload& assets, const std::filesystem::path& playerSettings,
              const Level& level);
    ~MainLayer() override;

    // The image and model files the constructor loads, in the order it loads them.
    static std::vector<Vantor::PreloadFile> PreloadFiles();

    void OnFixedUpdate(Vantor::Timestep step) override;
    void OnUpdate(Vantor::Timestep frameTime) override;
    void OnEvent(Vantor::Event& event) override;

    void SetPhaseTimer(FramePhaseTimer* timer) { PhaseTimer = timer; }
    // Containers hidden behind others are left out unless a test that compares the pictures asks
    // for every container in view.
    void SetCullsHiddenContainers(bool culls) { CullsHiddenContainers = culls; }
    const ContainerDraws& GetContainerDraws() const { return LastContainerDraws; }
    // Whether the containers' far models have been taken (drawn from then on, if they could be read).
    bool HasTakenFarModels() const { return ContainerFarModels[0] != nullptr; }
    // Whether a won game may set the player's bests: only the player's own play does, never a
    // replay or the demo, which still show their time.
    void SetSavesBests(bool saves) { SavesBests = saves; }
    // The game plays a recording of raw keys and cursor motion for the player to watch: no
    // controls card. The demo was recorded with the default look and keys, so it plays with
    // them, whatever the player has chosen; any other recording plays with the player's
    // settings, as a recording of the player's own game was made with them.
    void WatchReplay(bool demo);

    // Plays the tower of `seed` once it is proven that a person can climb it: at once when it was
    // proven before, otherwise after a proof on a thread of its own, while a screen over the
    // dimmed game shows how far it has come (and Backspace cancels it). With `demo` the climb that
    // proved it plays, for the player to watch. When no design of the seed can be proven, the
    // screen says so and the game goes on as it was.
    void ProveAndPlay(uint64_t seed, bool demo = false);
    // The proof under way, or whose failure the screen shows; none otherwise.
    const TowerProving* GetProving() const { return Proving.get(); }

    // Read-only views of the game state, for tests and tools.
    const Level& GetLevel() const { return Tower; }
    int GetLives() const { return Lives; }
    bool IsGameLost() const { return GameLost; }
    int GetPackagesCollected() const { return PackagesCollected; }
    bool IsPackageCollected(int package) const { return PackageCollected[package]; }
    bool IsFreeCameraMode() const { return FreeCameraMode; }
    bool IsHUDShown() const { return ShowHUD; }
    bool IsPaused() const { return Paused; }
    // A status line as the HUD draws it ("Lives left: 3"), formatted into the caller's buffer.
    std::string_view FormatHudLine(HudLine line, std::array<char, 64>& buffer) const;
    const PauseMenu& GetMenu() const { return Menu; }
    const ControlsCard& GetControlsCard() const { return Card; }
    // For a test that looks at what lies under the card.
    void HideControlsCard() { Card.Hide(); }
    // The settings as the player has them now, as the menu shows and saves them.
    Settings GetSettings() const;
    float GetCameraDistance() const { return CameraDistance; }
    // Won or lost: the banner shows and R starts a new game.
    bool IsGameOver() const { return GameLost || PackagesCollected == PackagesTotal; }
    const GameSounds& GetSounds() const { return *Sounds; }
    const RunTimer& GetRunTimer() const { return Timer; }
    const PersonalBests& GetBests() const { return *Bests; }
    // How the last won game did against the bests; nothing until a game is won.
    const std::optional<RunResult>& GetRunResult() const { return Result; }
    // The ghost of the best climb, when there is one and it is shown.
    const Ghost* GetGhost() const { return BestGhost.get(); }
    const Vantor::DropShadow& GetPlayerShadow() const { return *PlayerShadow; }
    uint32_t GetWindowWidth() const { return WindowWidth; }
    uint32_t GetWindowHeight() const { return WindowHeight; }
    const glm::mat4& GetProjection() const { return Projection; }
    // The character itself, so a test can place it where a player would walk.
    Vantor::Character& GetPlayer() const { return *Player; }
    const Vantor::Camera& GetFreeCamera() const { return *FreeCamera; }
    // Puts the free camera at `position` looking at `target`, so a test sees the scene from where
    // it asks.
    void PlaceFreeCamera(const glm::vec3& position, const glm::vec3& target);
    const Vantor::ThirdPersonCamera& GetFollowCamera() const { return *FollowCamera; }
    const DynamicCubes& GetDynamicCubes() const { return *Cubes; }
    uint32_t GetHDRFramebuffer() const { return HDRFramebuffer; }
    uint32_t GetPingpongFramebuffer(int index) const { return PingpongFramebuffers[index]; }

private:
    // Scene set-up, in the order the constructor runs it (MainLayerSetup.cpp).
    void LoadSettings(Vantor::Window& window, const std::filesystem::path& playerSettings);
    void LoadShaders();
    void CreateCharacterAndCameras(Vantor::AssetPreload& assets);
    void LoadTextures(Vantor::AssetPreload& assets);
    void BuildFloorAndPackages();
    void BuildPackages();
    void LoadContainerModels(Vantor::AssetPreload& assets);
    void TakeFarModelsOnceRead();
    const Vantor::Model* FarModelOf(int type) const;
    void GiveFarModels();
    void BuildContainers();
    void BuildDynamicCubes();
    void SetCubeSpawns();
    void SetWindowMode(Vantor::Window& window);
    void CreateHudText();
    void CreateSounds();
    void LoadBests();
    void SetMaterialUniforms() const;
    void SetLightUniforms();

    // Where the scene is seen from this frame: the free or the follow camera.
    struct Eye {
        glm::vec3 Position;
        glm::mat4 View;
    };
    Eye ActiveEye() const;

    // Render targets and the frame's drawing (MainLayerRender.cpp).
    static glm::mat4 MakeProjection(uint32_t width, uint32_t height);
    glm::uvec2 BloomSize() const;
    void CreateRenderTargets();
    void AllocateRenderTargetStorage() const;
    void RenderScene(const Eye& eye, float sinceStep);
    void DrawOpaqueScene(const Eye& eye, float sinceStep);
    void DrawContainers(const glm::mat4& projectionView, const glm::vec3& eye);
    glm::ivec2 OcclusionCells() const;
    void RenderDropShadow(const glm::mat4& view, float sinceStep);
    void RenderGhost(const Eye& eye, float sinceStep);
    void RenderBloom();
    void AddGlow();
    void RenderComposite();
    void WarmUp();
    void RenderQuad();
    bool OnWindowResize(Vantor::WindowResizeEvent& event);

    // Game rules and controls (MainLayerRules.cpp).
    void UpdateRules(float dt);
    void CountFootsteps(float dt);
    void UpdateCameras(float frameTime);
    void UpdateSounds(const Eye& eye);
    void LoseLife();
    void CollectPackages();
    void KeepFollowCameraInSight();
    void SpawnDynamicCubes();
    void LogStepEvents() const;
    void SetPaused(bool paused);
    void ResumeIfAsked();
    void PlayAgain();
    void BeginRun();
    void FinishRun();
    bool OnKeyPressed(Vantor::KeyPressedEvent& event);
    bool OnGamepadButtonPressed(Vantor::GamepadButtonPressedEvent& event);
    bool OnGamepadButtonReleased(Vantor::GamepadButtonReleasedEvent& event);
    bool OnMouseButtonPressed(Vantor::MouseButtonPressedEvent& event);
    bool OnWindowLostFocus(Vantor::WindowLostFocusEvent& event);
    bool OnMouseMoved(Vantor::MouseMovedEvent& event);
    bool OnMouseScrolled(Vantor::MouseScrolledEvent& event);

    // The pause menu and what it changes (MainLayerMenu.cpp).
    void OpenMenu();
    void ActOnMenu(PauseMenu::Outcome outcome, const Settings& changed);
    void StartNewTower();
    // Plays `level` from its start: its containers, crates, packages and lights take the place of
    // the tower's before, with its own bests and ghost.
    void PlayTower(const Level& level);
    void ApplySettings(const Settings& settings);
    void Zoom(float metres);
    void TurnCameraBehind();
    glm::vec2 ScreenSize() const;

    // Proving a tower before it is played (MainLayerProving.cpp).
    void UpdateProving();
    void PlayProvenTower(const ProvenTower& proven, bool demo);
    void LeaveProving();
    bool OnProvingKey(int key);
    bool OnProvingPadButton(int button);
    void RenderProving();

    // HUD (MainLayerHud.cpp).
    void MeasureTowerName();
    void RenderHud(float frameTime);
    void RenderRunTimes(float y);
    void RenderRunResult();
    void RenderMenu();
    void RenderControlsCard();

    void ReleaseGLObjects();
    void BeginPhase(FramePhase phase) const;
    void EndPhase(FramePhase phase) const;

    // The floor slab under the level: scenery without a body.
    static constexpr glm::vec3 FloorCentre{10.0f, -1.0f, 10.0f};
    static constexpr glm::vec3 FloorSize{60.0f, 1.5f, 60.0f};

    // Settings (assets/settings.ini).
    uint32_t WindowWidth = 0; // current render size; follows resizes
    uint32_t WindowHeight = 0;
    uint32_t FullscreenWidth = 0;
    uint32_t FullscreenHeight = 0;
    uint32_t RefreshRate = 0;
    bool Fullscreen = false;
    bool ShowFPS = false;
    bool ShowHUD = true;
    float Exposure = 1.0f;
    float Volume = 1.0f;
    bool Mute = false;
    bool ShowGhost = true;
    float CameraDistance = 10.0f; // metres the follow camera keeps from the robot, when nothing is between
    KeyBindings Keys;
    std::unique_ptr<PlayerSettings> Prefs; // what the player's file holds, and its one writer

    Vantor::Application& App;
    Level Tower; // the level played: its tables stay as they were given
    Controls PlayerControls;
    bool Paused = false; // as the player sees it; the clock resumes at the start of the next frame
    GameEvents StepEvents;
    float StrideLeft = 0.0f; // metres to walk to the next footstep
    bool FreeCameraMode = false;
    bool Bloom = true;
    std::unique_ptr<Vantor::Camera> FreeCamera;
    std::unique_ptr<Vantor::ThirdPersonCamera> FollowCamera;
    glm::mat4 Projection{1.0f};

    std::shared_ptr<Vantor::Shader> MainShader;       // floor and dynamic cubes
    std::shared_ptr<Vantor::Shader> LightShader;      // light cubes
    std::shared_ptr<Vantor::Shader> BlurShader;       // one direction of the bloom blur per pass
    std::shared_ptr<Vantor::Shader> DownsampleShader; // halves the bright parts for the bloom
    std::shared_ptr<Vantor::Shader> GlowShader;       // adds the blurred bright parts back onto the scene
    std::shared_ptr<Vantor::Shader> FinalShader;      // composite and tone mapping
    std::shared_ptr<Vantor::Shader> ParticleShader;   // package markers
    std::shared_ptr<Vantor::Shader> PBRShader;        // character and containers
    std::shared_ptr<Vantor::Shader> ShadowShader;     // the character's drop shadow
    std::shared_ptr<Vantor::Shader> GhostShader;      // the see-through robot of the best climb

    uint32_t HDRFramebuffer = 0;
    std::array<uint32_t, 2> ColorBuffers{}; // [0] scene colour, [1] bright parts
    uint32_t DepthRenderbuffer = 0;
    uint32_t QuadVAO = 0; // 0 until the first RenderQuad builds the quad
    uint32_t QuadVBO = 0;
    std::array<uint32_t, 2> PingpongFramebuffers{}; // the bloom's, at BloomSize()
    std::array<uint32_t, 2> PingpongColorBuffers{};
    uint32_t GlowFramebuffer = 0; // the scene colour alone, for adding the glow onto it
    std::unique_ptr<Vantor::TileMask> BrightTiles; // the window's tiles that hold bright parts
    std::unique_ptr<Vantor::OcclusionBuffer> Occlusion; // what the containers drawn so far this frame hide

    std::unique_ptr<Vantor::Character> Player;
    std::unique_ptr<Vantor::Model> CharacterModel;
    std::unique_ptr<Vantor::DropShadow> PlayerShadow;
    std::unique_ptr<Vantor::PrimitiveMesh> LightCube;
    std::shared_ptr<btDiscreteDynamicsWorld> World;

    std::array<uint32_t, 7> PaintAlbedo{}; // indexed by Paint
    uint32_t PaintNormal = 0;
    uint32_t PaintMetallic = 0;
    uint32_t PaintRoughness = 0;
    uint32_t PaintAO = 0;
    uint32_t ParticleTexture = 0;
    uint32_t CubeAlbedo = 0;
    uint32_t CubeMetallic = 0;
    uint32_t FloorAlbedo = 0;
    uint32_t RobotBaseColor = 0;
    uint32_t RobotNormal = 0;
    uint32_t RobotMetallic = 0;
    uint32_t RobotRoughness = 0;
    uint32_t RobotAO = 0;

    std::vector<std::unique_ptr<Vantor::MeshObject>> FloorObjects;
    std::unique_ptr<Vantor::TriggerBox> DeathZone; // below the level: entering it costs a life
    bool GameLost = false;
    std::unique_ptr<Vantor::ParticleSystem> PackageParticles; // one system, drawn at every uncollected package
    int Lives = StartingLives;
    int PackagesTotal = 4;
    int PackagesCollected = 0;
    std::array<glm::mat4, 4> PackageMarkers{};
    std::array<bool, 4> PackageCollected{};
    std::array<std::unique_ptr<Vantor::TriggerBox>, 4> PackageZones;
    std::vector<std::unique_ptr<Container>> Containers;
    // The containers in view this frame with their distance to the camera; reserved for all of
    // them at set-up, so drawing allocates nothing.
    std::vector<std::pair<float, const Container*>> VisibleContainers;
    ContainerDraws LastContainerDraws;
    bool CullsHiddenContainers = true;
    std::array<std::unique_ptr<Vantor::Model>, 4> ContainerModels;
    std::array<std::unique_ptr<Vantor::Model>, 4> ContainerFarModels; // drawn in their place far away
    std::unique_ptr<Vantor::AssetPreload> FarModelReads; // reading the far models, until they are taken
    std::unique_ptr<Vantor::TextRenderer> HudText;
    float TowerNameWidth = 0.0f; // the tower's name on the HUD, in pixels
    PauseMenu Menu;
    ControlsCard Card{true};
    std::unique_ptr<Vantor::MenuView> MenuDrawer;
    bool PadInUse = false; // the pad was the last input used, so hints name its buttons
    std::vector<glm::vec3> DynamicCubePositions;
    std::vector<glm::vec3> DynamicCubeSizes;
    std::unique_ptr<DynamicCubes> Cubes; // the live cubes' bodies and drawables
    std::unique_ptr<GameSounds> Sounds;

    // Racing the clock: this run's time and input, the bests it is measured against (as they stood
    // when it began) and the ghost of the best climb.
    RunTimer Timer;
    Vantor::InputRecording RunInput;
    std::unique_ptr<PersonalBests> Bests;
    BestTimes RunBests;
    std::optional<RunResult> Result;
    std::unique_ptr<Ghost> BestGhost;
    bool SavesBests = true;

    // A tower being proven, and the climbs that proved towers, kept so each is proven once.
    ProvenTowerCache ProvenTowers{ProvenTowerCache::DefaultDirectory()};
    std::unique_ptr<TowerProving> Proving;
    bool ProvingDemo = false;       // the proven tower's climb is to play, for the player to watch
    bool ProvingFromMenu = false;   // the menu shows again when the proof is cancelled or fails
    bool CancellingProof = false;
    bool ProvingFrameDrawn = false; // the still game's frame under the screen, drawn once
    std::unique_ptr<Vantor::InputReplay> TowerDemo; // a proven tower's climb, answering for the player

    FramePhaseTimer* PhaseTimer = nullptr;
};
