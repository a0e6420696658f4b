/*
 * Fills the layer's members before play: preferences, shaders, textures, models, physics bodies,
 * cameras, HUD text, sounds and best times. The steps depend on each other through those members,
 * so their order matters: settings come before whatever reads the window size, volume or keys, and
 * shaders, textures and near models come before the containers built from them. Image and model
 * files are listed first for a preload, and the later steps take the results out by the same path.
 * Positions, sizes and counts come from the tower's tables, whose indices tie a package, container
 * or light to its entry. Far container models follow a separate path that is polled while the game
 * runs.
 */
#include "MainLayer.h"

#include "Container.h"
#include "DynamicCubes.h"
#include "GameAssets.h"
#include "GameSounds.h"
#include "Ghost.h"
#include "Level.h"
#include "PlayerSettings.h"
#include "Settings.h"

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Window.h"
#include "Renderer/AssetPreload.h"
#include "Renderer/MenuView.h"
#include "Renderer/Model.h"
#include "Renderer/ParticleSystem.h"
#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "Renderer/TextRenderer.h"
#include "Renderer/Texture.h"
#include "World/Camera.h"
#include "World/Character.h"
#include "World/DropShadow.h"
#include "World/MeshObject.h"
#include "World/ThirdPersonCamera.h"
#include "World/TriggerBox.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <string>

namespace {

// The image and model files the set-up loads, in the order it loads them.
const char* const CharacterModelFile = "assets/models/character/character.obj";

const char* const FloorAlbedoFile = "assets/textures/floor/albedo.png";
const char* const CubeAlbedoFile = "assets/textures/dynamic_cube/albedo.png";
const char* const CubeMetallicFile = "assets/textures/dynamic_cube/metallic.png";
const char* const ParticleTextureFile = "assets/textures/box_particle.png";
// The order is part of the meaning: a container's Colour, cast to an index, picks its paint from
// the textures loaded in this order. Colour 2, for example, is green. Reordering the list repaints
// the tower, so it must change together with the Colour values.
const std::array<const char*, 7> PaintAlbedoFiles = {
    "assets/textures/chipped-paint/albedo_black.png",  "assets/textures/chipped-paint/albedo_blue.png",
    "assets/textures/chipped-paint/albedo_green.png",  "assets/textures/chipped-paint/albedo_grey.png",
    "assets/textures/chipped-paint/albedo_orange.png", "assets/textures/chipped-paint/albedo_red.png",
    "assets/textures/chipped-paint/albedo_white.png",
};
const char* const PaintNormalFile = "assets/textures/chipped-paint/normal.png";
const char* const PaintMetallicFile = "assets/textures/chipped-paint/metallic.png";
const char* const PaintRoughnessFile = "assets/textures/chipped-paint/roughness.png";
const char* const PaintAOFile = "assets/textures/chipped-paint/ao.png";
const char* const RobotBaseColorFile = "assets/textures/robot1/basecolor.png";
const char* const RobotNormalFile = "assets/textures/robot1/normal.png";
const char* const RobotMetallicFile = "assets/textures/robot1/metallic.png";
const char* const RobotRoughnessFile = "assets/textures/robot1/roughness.png";
const char* const RobotAOFile = "assets/textures/robot1/AO.png";


// The largest render target the GL implementation can allocate, in either direction.
uint32_t MaxRenderSize()
{
    // Starting from zero gives a defined answer if a query writes nothing, as happens when GL
    // reports an error.
    GLint textureSize = 0;
    GLint renderbufferSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSize);
    // A render target may be backed by a texture or a renderbuffer, so the smaller limit holds:
    // 16384 and 8192 give 8192. The clamp to zero comes before the cast, since a negative value
    // would turn into a huge unsigned one.
    return static_cast<uint32_t>(std::max(0, std::min(textureSize, renderbufferSize)));
}

} // namespace

// Needs a current GL context, because the render size limit is queried from GL on the way. The
// values are copied into the layer's own members, so later changes to those members leave the
// stored preferences as they were.
void MainLayer::LoadSettings(Vantor::Window& window, const std::filesystem::path& playerSettings)
{
    const glm::uvec2 screen = window.GetScreenSize();
    // The settings get both the GL limit and the screen's size as bounds, which is why the window
    // has to exist before the preferences are read.
    Prefs = std::make_unique<PlayerSettings>("assets/settings.ini", playerSettings,
                                             SettingsLimits{MaxRenderSize(), screen.x, screen.y});
    const Settings& settings = Prefs->Get();
    WindowWidth = settings.WindowWidth;
    WindowHeight = settings.WindowHeight;
    FullscreenWidth = settings.FullscreenWidth;
    FullscreenHeight = settings.FullscreenHeight;
    RefreshRate = settings.RefreshRate;
    Fullscreen = settings.Fullscreen;
    ShowFPS = settings.ShowFPS;
    ShowHUD = settings.ShowHUD;
    Exposure = settings.Exposure;
    Volume = settings.Volume;
    Mute = settings.Mute;
    ShowGhost = settings.ShowGhost;
    CameraDistance = settings.CameraDistance;
    Keys = settings.Keys;
    PlayerControls.SetLook({settings.MouseSensitivity, settings.InvertY});
    // Keys must already hold the loaded bindings here; set earlier, the controls would be given
    // the previous ones.
    PlayerControls.SetKeys(Keys);

    window.SetRefreshRate(static_cast<int>(RefreshRate));
}

// Names the files that the character, texture and container steps later take from the preload. A
// file added to one of those steps belongs here too, under the same path and the right kind. The
// far container models are left out on purpose, as start-up does not need them.
std::vector<Vantor::PreloadFile> MainLayer::PreloadFiles()
{
    using Kind = Vantor::PreloadFile::Kind;
    std::vector<Vantor::PreloadFile> files = {{Kind::Model, CharacterModelFile}};
    for (const char* image : {FloorAlbedoFile, CubeAlbedoFile, CubeMetallicFile, ParticleTextureFile})
        files.push_back({Kind::Image, image});
    for (const char* image : PaintAlbedoFiles)
        files.push_back({Kind::Image, image});
    for (const char* image : {PaintNormalFile, PaintMetallicFile, PaintRoughnessFile, PaintAOFile, RobotBaseColorFile,
                              RobotNormalFile, RobotMetallicFile, RobotRoughnessFile, RobotAOFile})
        files.push_back({Kind::Image, image});
    for (const char* model : GameAssets::Containers)
        files.push_back({Kind::Model, model});
    return files;
}

// Some programs share a vertex stage: main.vert serves two of them, as do tiles.vert and pbr.vert.
// A change to the inputs or uniforms of such a stage therefore has to suit both programs.
void MainLayer::LoadShaders()
{
    MainShader = std::make_shared<Vantor::Shader>("assets/shader/main.vert", "assets/shader/main.frag");
    LightShader = std::make_shared<Vantor::Shader>("assets/shader/main.vert", "assets/shader/light_source.frag");
    BlurShader = std::make_shared<Vantor::Shader>("assets/shader/tiles.vert", "assets/shader/blur.frag");
    DownsampleShader = std::make_shared<Vantor::Shader>("assets/shader/blur.vert", "assets/shader/downsample.frag");
    GlowShader = std::make_shared<Vantor::Shader>("assets/shader/tiles.vert", "assets/shader/glow.frag");
    FinalShader = std::make_shared<Vantor::Shader>("assets/shader/final.vert", "assets/shader/final.frag");
    ParticleShader = std::make_shared<Vantor::Shader>("assets/shader/particle.vert", "assets/shader/particle.frag");
    PBRShader = std::make_shared<Vantor::Shader>("assets/shader/pbr.vert", "assets/shader/pbr.frag");
    ShadowShader = std::make_shared<Vantor::Shader>("assets/shader/shadow.vert", "assets/shader/shadow.frag");
    GhostShader = std::make_shared<Vantor::Shader>("assets/shader/pbr.vert", "assets/shader/ghost.frag");
}

// The level's checks measure the robot the game builds.
static_assert(PlayerHalfWidth == Vantor::Character::HalfWidth && PlayerHalfDepth == Vantor::Character::HalfDepth);

// The physics world must exist already, since the character is created in it. The character in
// turn comes before the follow camera, which starts from its position and heading.
void MainLayer::CreateCharacterAndCameras(Vantor::AssetPreload& assets)
{
    Player = std::make_unique<Vantor::Character>(PlayerHeight, PlayerMass, Tower.PlayerStart, World.get());
    CharacterModel = std::make_unique<Vantor::Model>(assets.TakeModel(CharacterModelFile));
    PlayerShadow = std::make_unique<Vantor::DropShadow>();
    FollowCamera = std::make_unique<Vantor::ThirdPersonCamera>(
        Player->GetPosition(), Vantor::Character::FacingOf(Player->GetHeading()));
    FreeCamera = std::make_unique<Vantor::Camera>(glm::vec3(-25.0f, 16.0f, -20.0f));
    // Uses the window size from the settings; in fullscreen, the resize made by SetWindowMode
    // brings the size of the chosen mode instead.
    Projection = MakeProjection(WindowWidth, WindowHeight);
    LightCube = std::make_unique<Vantor::PrimitiveMesh>(Vantor::CreateBox(1.0f, 1.0f, 1.0f));
}

void MainLayer::LoadTextures(Vantor::AssetPreload& assets)
{
    // The path serves twice: as the key that finds the preloaded image, and as the name handed on
    // with it to the texture.
    const auto load = [&assets](const char* path) { return Vantor::CreateTexture(assets.TakeImage(path), path); };
    FloorAlbedo = load(FloorAlbedoFile);
    CubeAlbedo = load(CubeAlbedoFile);
    CubeMetallic = load(CubeMetallicFile);
    ParticleTexture = load(ParticleTextureFile);
    // The bound is the size of the member array, so PaintAlbedo must not have more entries than
    // the list of seven files.
    for (size_t i = 0; i < PaintAlbedo.size(); ++i)
        PaintAlbedo[i] = load(PaintAlbedoFiles[i]);
    PaintNormal = load(PaintNormalFile);
    PaintMetallic = load(PaintMetallicFile);
    PaintRoughness = load(PaintRoughnessFile);
    PaintAO = load(PaintAOFile);
    RobotBaseColor = load(RobotBaseColorFile);
    RobotNormal = load(RobotNormalFile);
    RobotMetallic = load(RobotMetallicFile);
    RobotRoughness = load(RobotRoughnessFile);
    RobotAO = load(RobotAOFile);
}

void MainLayer::BuildFloorAndPackages()
{
    // The floor is scenery without a body: a character that misses a jump falls through it.
    auto floor = std::make_unique<Vantor::MeshObject>(
        std::make_unique<Vantor::PrimitiveMesh>(Vantor::CreateBox(FloorSize.x, FloorSize.y, FloorSize.z)),
        &FloorAlbedo);
    floor->SetModelMatrix(glm::translate(glm::mat4(1.0f), FloorCentre));
    // Appends, so a second call would leave two floors in the same place. The zones and markers
    // below are replaced instead.
    FloorObjects.push_back(std::move(floor));

    PackageParticles = std::make_unique<Vantor::ParticleSystem>();
    BuildPackages();
}

// The level's fall zone and package zones and markers.
void MainLayer::BuildPackages()
{
    DeathZone = std::make_unique<Vantor::TriggerBox>(Tower.FallZoneCentre, Tower.FallZoneSize.x, Tower.FallZoneSize.y,
                                                     Tower.FallZoneSize.z);
    // The index becomes the package's number throughout: CollectPackages uses it for the zone, the
    // collected flag, the timer and the event. The marker and zone arrays need room for each entry
    // of the table.
    for (size_t i = 0; i < Tower.Packages.size(); ++i) {
        // A pure translation keeps the position in the fourth column, where UpdateSounds reads it
        // back. A marker at (2, 5, -1) gives a fourth column of (2, 5, -1, 1).
        PackageMarkers[i] = glm::translate(glm::mat4(1.0f), Tower.Packages[i].Marker);
        PackageZones[i] = std::make_unique<Vantor::TriggerBox>(Tower.Packages[i].ZoneCentre, PackageZoneSize.x,
                                                               PackageZoneSize.y, PackageZoneSize.z);
    }
    PackageCollected.fill(false);
}

void MainLayer::LoadContainerModels(Vantor::AssetPreload& assets)
{
    for (size_t i = 0; i < ContainerModels.size(); ++i)
        ContainerModels[i] = std::make_unique<Vantor::Model>(assets.TakeModel(GameAssets::Containers[i]));
}

// The far models are not needed to start: they are read once the game runs, and taken in the
// first frame after all of them are. Nothing waits for them; until then every container is drawn
// with its near model.
void MainLayer::TakeFarModelsOnceRead()
{
    // Meant to be called again and again: the first call starts the reading, later ones return
    // early while a file is outstanding, and one final call takes the models.
    if (HasTakenFarModels())
        return;
    // The pointer doubles as the state: null here means that reading has not begun.
    if (!FarModelReads) {
        std::vector<Vantor::PreloadFile> files;
        for (const char* model : GameAssets::FarContainers)
            files.push_back({Vantor::PreloadFile::Kind::Model, model});
        FarModelReads = std::make_unique<Vantor::AssetPreload>(std::move(files));
        return;
    }
    // All or nothing: no model is taken while one is still being read, so the containers change
    // over together.
    for (const char* file : GameAssets::FarContainers) {
        if (!FarModelReads->HasRead(file))
            return;
    }
    for (size_t i = 0; i < ContainerFarModels.size(); ++i)
        ContainerFarModels[i] =
            std::make_unique<Vantor::Model>(FarModelReads->TakeModel(GameAssets::FarContainers[i]));
    FarModelReads.reset();
    // The containers already standing were given null far models when they were built, so they
    // have to be told now.
    GiveFarModels();
}

// None before the far models are taken; none either for a far model that could not be read (its
// file was named on the console), which leaves the near one to be drawn at every distance.
const Vantor::Model* MainLayer::FarModelOf(int type) const
{
    // The type counts from zero, while the tower's table counts models from one; callers subtract
    // one first.
    const Vantor::Model* far = ContainerFarModels[static_cast<size_t>(type)].get();
    return far && !far->GetMeshes().empty() ? far : nullptr;
}

// The tower's containers are built in the order of its table.
void MainLayer::GiveFarModels()
{
    // Relies on Containers[i] having been built from Tower.Containers[i]. Sorting or removing
    // entries in one list alone would hand out the wrong far models.
    for (size_t i = 0; i < Containers.size(); ++i)
        Containers[i]->SetFarModel(FarModelOf(Tower.Containers[i].Model - 1));
}

void MainLayer::BuildContainers()
{
    // Room for the case where the whole tower is in view, so filling the list up to that count
    // does not reallocate.
    VisibleContainers.reserve(Tower.Containers.size());
    for (const ContainerPlacement& placement : Tower.Containers) {
        // Model 1 in the table is entry 0 of ContainerModels. A value below 1 or above the number
        // of models would index outside the array.
        const int type = placement.Model - 1;
        // The shader, world and model are passed as raw pointers and stay owned by the layer, so
        // they must exist before this step and must not be replaced under the containers.
        Containers.push_back(std::make_unique<Container>(
            PBRShader.get(), World.get(), type, ContainerModels[type].get(), placement.Position, placement.Rotation,
            PaintAlbedo[static_cast<size_t>(placement.Colour)], PaintNormal, PaintMetallic, PaintRoughness, PaintAO));
    }
    // Gives null to each container if the far models are not in yet, and the real ones if the
    // containers are built after that.
    GiveFarModels();
}

void MainLayer::BuildDynamicCubes()
{
    // The spawn lists must be filled first, because SpawnDynamicCubes reads them and not the
    // tower.
    SetCubeSpawns();
    Cubes = std::make_unique<DynamicCubes>(World.get(), &CubeAlbedo, &CubeMetallic);
    SpawnDynamicCubes();
}

// Where the level's cubes spawn, at the start and after every fall.
void MainLayer::SetCubeSpawns()
{
    // Cleared first so that calling this again does not double the cubes. The two lists run in
    // parallel: entry i of each describes the same cube.
    DynamicCubePositions.clear();
    DynamicCubeSizes.clear();
    for (const CubeSpawn& spawn : Tower.Cubes) {
        DynamicCubePositions.push_back(spawn.Position);
        DynamicCubeSizes.push_back(spawn.Size);
    }
}

void MainLayer::SetWindowMode(Vantor::Window& window)
{
    if (Fullscreen) {
        // The screen may not offer the requested size, so the returned mode is what counts from
        // here on. A difference is logged as a warning and does not stop the start.
        const glm::uvec2 mode = window.SelectFullscreenMode(FullscreenWidth, FullscreenHeight);
        if (mode != glm::uvec2(FullscreenWidth, FullscreenHeight)) {
            Vantor::Log::GetClientLogger()->warn(
                "The screen has no {0} x {1} mode for fullscreen_width and fullscreen_height; using its {2} x {3}",
                FullscreenWidth, FullscreenHeight, mode.x, mode.y);
        }
        window.SetFullscreen(true);
        // Size the projection and render targets now, before the window system reports the new size.
        Vantor::WindowResizeEvent resize(mode.x, mode.y);
        // The handler is called directly with a made-up event, so the same code serves this first
        // sizing and later real resizes.
        OnWindowResize(resize);
    } else {
        window.SetSize(static_cast<int>(WindowWidth), static_cast<int>(WindowHeight));
    }
}

void MainLayer::CreateHudText()
{
    HudText = std::make_unique<Vantor::TextRenderer>(static_cast<int>(WindowWidth), static_cast<int>(WindowHeight));
    // The font is loaded before the tower's name is measured, as a text's width depends on its
    // glyphs.
    HudText->LoadFont("assets/fonts/Montserrat-Regular.ttf", 72);
    MeasureTowerName();
    MenuDrawer = std::make_unique<Vantor::MenuView>(*HudText);
}

void MainLayer::CreateSounds()
{
    Sounds = std::make_unique<GameSounds>(App.GetAudio(), Volume, Mute);
}

// The bests are the player's, kept between games; the first run begins with them.
void MainLayer::LoadBests()
{
    // The seed is passed so that the bests belong to this tower. They must be in place before
    // BeginRun, which reads the times and, with the ghost shown, the best run.
    Bests = std::make_unique<PersonalBests>(PersonalBests::DefaultDirectory(), Tower.Seed);
    BeginRun();
}

void MainLayer::SetMaterialUniforms() const
{
    // A uniform is set on the program in use, so each group starts with Use. The samplers get
    // texture unit numbers, which the program keeps; drawing code has to bind its textures to
    // these same units.
    MainShader->Use();
    MainShader->SetInt("material.diffuse", 0);
    MainShader->SetInt("material.specular", 1);
    MainShader->SetFloat("material.shininess", 0.5f);
    BlurShader->Use();
    BlurShader->SetInt("image", 0);
    DownsampleShader->Use();
    DownsampleShader->SetInt("image", 0);
    GlowShader->Use();
    GlowShader->SetInt("image", 0);
    FinalShader->Use();
    FinalShader->SetInt("scene", 0);
    ParticleShader->Use();
    ParticleShader->SetInt("myTextureSampler", 0);
    PBRShader->Use();
    // Five maps on units 0 to 4: swapping two numbers here without swapping the bindings would,
    // for instance, read roughness as metalness.
    PBRShader->SetInt("albedoMap", 0);
    PBRShader->SetInt("normalMap", 1);
    PBRShader->SetInt("metallicMap", 2);
    PBRShader->SetInt("roughnessMap", 3);
    PBRShader->SetInt("aoMap", 4);
    GhostShader->Use();
    GhostShader->SetVec3("tint", 0.55f, 0.8f, 1.0f);
}

void MainLayer::SetLightUniforms()
{
    // The index goes into the uniform names, so the shaders' arrays must be at least as long as
    // the tower's list of lights.
    for (size_t i = 0; i < Tower.Lights.size(); ++i) {
        const std::string index = std::to_string(i);
        const glm::vec3& position = Tower.Lights[i];

        PBRShader->Use();
        PBRShader->SetVec3("lightPositions[" + index + "]", position);
        PBRShader->SetVec3("lightColors[" + index + "]", 45.0f, 45.0f, 45.0f);

        // Left open without its bracket so each field can close it: for light 0, "pointLights[0"
        // and "].position" join to "pointLights[0].position".
        const std::string light = "pointLights[" + index;
        MainShader->Use();
        MainShader->SetVec3(light + "].position", position);
        MainShader->SetVec3(light + "].ambient", 0.1f, 0.1f, 0.1f);
        MainShader->SetVec3(light + "].diffuse", 1.0f, 1.0f, 1.0f);
        MainShader->SetVec3(light + "].specular", 2.0f, 2.0f, 2.0f);
        MainShader->SetFloat(light + "].constant", 1.0f);
        MainShader->SetFloat(light + "].linear", 0.09f);
        MainShader->SetFloat(light + "].quadratic", 0.032f);
    }

    // Selected again rather than relying on the loop, which selects no program at all when the
    // tower has no lights.
    MainShader->Use();
    MainShader->SetVec3("dirLight.direction", -0.2f, -1.0f, -0.3f);
    MainShader->SetVec3("dirLight.ambient", 0.05f, 0.05f, 0.05f);
    MainShader->SetVec3("dirLight.diffuse", 0.01f, 0.01f, 0.01f);
    MainShader->SetVec3("dirLight.specular", 0.05f, 0.05f, 0.05f);
}
