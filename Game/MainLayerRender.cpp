#include "MainLayer.h"

#include "Container.h"
#include "CrateGoal.h"
#include "DynamicCubes.h"
#include "Ghost.h"

#include "Renderer/Frustum.h"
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

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iostream>
#include <iterator>

namespace {

// How much darker a paused game is drawn.
constexpr float PausedDim = 0.55f;

// Where nothing is drawn.
constexpr float Sky[4] = {0.144f, 0.288f, 0.608f, 1.0f};
// The bright parts start black: nothing glows until a shader finds it brighter than white.
constexpr float NoGlow[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// The bloom works tile by tile, over the tiles that hold bright parts and the tiles next to them:
// halving, the blur and the stretch back spread a bright pixel about 16 window pixels, well short
// of a whole tile. The halving pass marks the tiles through this storage block.
constexpr int BrightTileSize = 64;
constexpr int GlowReachInTiles = 1;
constexpr uint32_t BrightTilesBinding = 0;

void ReportIncompleteFramebuffer()
{
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        std::cout << "Framebuffer not complete!" << std::endl;
}

// Storage for one floating-point render target texture of the given size, bound on the active unit.
void AllocateColorTexture(uint32_t texture, uint32_t width, uint32_t height)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_FLOAT, nullptr);
}

void SetTargetSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

// The bloom is blurred at half the window's resolution (at least one texel).
glm::uvec2 MainLayer::BloomSize() const
{
    return {std::max(1u, WindowWidth / 2), std::max(1u, WindowHeight / 2)};
}

// One cell of the occlusion image for each 4 x 4 pixels of the window: finer costs more time than
// the draws it saves.
glm::ivec2 MainLayer::OcclusionCells() const
{
    return {(WindowWidth + 3) / 4, (WindowHeight + 3) / 4};
}

glm::mat4 MainLayer::MakeProjection(uint32_t width, uint32_t height)
{
    return glm::perspective(0.7853982f, static_cast<float>(width) / static_cast<float>(height), 0.5f, 100.0f);
}

void MainLayer::CreateRenderTargets()
{
    glGenFramebuffers(1, &HDRFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, HDRFramebuffer);
    glGenTextures(2, ColorBuffers.data());
    for (GLenum i = 0; i < 2; ++i) {
        AllocateColorTexture(ColorBuffers[i], WindowWidth, WindowHeight);
        SetTargetSampling();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, ColorBuffers[i], 0);
    }
    glGenRenderbuffers(1, &DepthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, DepthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, static_cast<GLsizei>(WindowWidth),
                          static_cast<GLsizei>(WindowHeight));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, DepthRenderbuffer);
    const GLenum drawBuffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, drawBuffers);
    ReportIncompleteFramebuffer();

    glGenFramebuffers(1, &GlowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, GlowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ColorBuffers[0], 0);
    ReportIncompleteFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    BrightTiles = std::make_unique<Vantor::TileMask>(BrightTileSize, glm::ivec2(WindowWidth, WindowHeight));
    Occlusion = std::make_unique<Vantor::OcclusionBuffer>(OcclusionCells());

    const glm::uvec2 bloom = BloomSize();
    glGenFramebuffers(2, PingpongFramebuffers.data());
    glGenTextures(2, PingpongColorBuffers.data());
    for (size_t i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, PingpongFramebuffers[i]);
        AllocateColorTexture(PingpongColorBuffers[i], bloom.x, bloom.y);
        SetTargetSampling();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, PingpongColorBuffers[i], 0);
        ReportIncompleteFramebuffer();
    }
}

void MainLayer::AllocateRenderTargetStorage() const
{
    glBindRenderbuffer(GL_RENDERBUFFER, DepthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, static_cast<GLsizei>(WindowWidth),
                          static_cast<GLsizei>(WindowHeight));
    for (const uint32_t texture : ColorBuffers)
        AllocateColorTexture(texture, WindowWidth, WindowHeight);
    const glm::uvec2 bloom = BloomSize();
    for (const uint32_t texture : PingpongColorBuffers)
        AllocateColorTexture(texture, bloom.x, bloom.y);
    glBindTexture(GL_TEXTURE_2D, 0);
    BrightTiles->Resize(glm::ivec2(WindowWidth, WindowHeight));
    Occlusion->Resize(OcclusionCells());
}

bool MainLayer::OnWindowResize(Vantor::WindowResizeEvent& event)
{
    // A minimised window reports a zero size; there is nothing to render at, so keep what we have.
    if (event.GetWidth() == 0 || event.GetHeight() == 0)
        return false;

    WindowWidth = event.GetWidth();
    WindowHeight = event.GetHeight();
    Projection = MakeProjection(WindowWidth, WindowHeight);
    AllocateRenderTargetStorage();
    ProvingFrameDrawn = false; // the new storage holds no frame yet
    // Keep the HUD in pixels of the current window, so its text is not stretched and the banner stays centred.
    if (HudText)
        HudText->SetScreenSize(static_cast<int>(WindowWidth), static_cast<int>(WindowHeight));
    return false;
}

MainLayer::Eye MainLayer::ActiveEye() const
{
    if (FreeCameraMode)
        return {FreeCamera->Position, FreeCamera->GetViewMatrix()};
    return {FollowCamera->GetPosition(), FollowCamera->GetViewMatrix()};
}

// Moving bodies are drawn `sinceStep` seconds after the last simulation step.
void MainLayer::RenderScene(const Eye& eye, float sinceStep)
{
    glBindFramebuffer(GL_FRAMEBUFFER, HDRFramebuffer);
    glViewport(0, 0, static_cast<GLsizei>(WindowWidth), static_cast<GLsizei>(WindowHeight));
    glEnable(GL_DEPTH_TEST);
    glClearBufferfv(GL_COLOR, 0, Sky);
    glClearBufferfv(GL_COLOR, 1, NoGlow);
    glClear(GL_DEPTH_BUFFER_BIT);

    for (const Vantor::Shader* shader : {MainShader.get(), LightShader.get(), PBRShader.get(), ParticleShader.get()}) {
        shader->Use();
        shader->SetMat4("projection", Projection);
        shader->SetMat4("view", eye.View);
    }
    MainShader->Use();
    MainShader->SetVec3("viewPos", eye.Position);
    PBRShader->Use();
    PBRShader->SetVec3("camPos", eye.Position);

    DrawOpaqueScene(eye, sinceStep);

    RenderDropShadow(eye.View, sinceStep);
    RenderGhost(eye, sinceStep);

    ParticleShader->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ParticleTexture);
    for (size_t i = 0; i < PackageMarkers.size(); ++i) {
        if (PackageCollected[i])
            continue;
        ParticleShader->SetMat4("model", PackageMarkers[i]);
        PackageParticles->Draw();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Every opaque surface writes alpha 1, so blending would only cost time, and every one is a
// closed mesh wound counter-clockwise seen from outside, so its back faces are hidden behind its
// front faces. Near things go first so the depth test spares most of the far things' shading.
void MainLayer::DrawOpaqueScene(const Eye& eye, float sinceStep)
{
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);

    PBRShader->Use();
    const uint32_t robotMaps[] = {RobotBaseColor, RobotNormal, RobotMetallic, RobotRoughness, RobotAO};
    for (GLenum unit = 0; unit < 5; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, robotMaps[unit]);
    }
    PBRShader->SetMat4("model", Player->GetModelMatrix(sinceStep, PlayerControls.GetPendingTurn()));
    CharacterModel->Draw(*PBRShader);

    DrawContainers(Projection * eye.View, eye.Position);

    // The cubes stand on the containers; the floor lies under everything, so it goes last.
    MainShader->Use();
    for (const auto& object : Cubes->GetObjects()) {
        object->Update(sinceStep);
        object->Draw(*MainShader);
    }
    for (const auto& object : FloorObjects)
        object->Draw(*MainShader);

    LightShader->Use();
    for (const glm::vec3& position : Tower.Lights) {
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(0.5f));
        LightShader->SetMat4("model", model);
        LightShader->SetVec3("lightColor", 45.0f, 45.0f, 45.0f);
        LightCube->Draw();
    }
    // Until the crate that must be pushed stands where it belongs, a frame there shows where that is.
    if (Tower.CrateGoal) {
        const CrateGoalData& goal = *Tower.CrateGoal;
        const glm::vec3& size = Tower.Cubes[goal.Cube].Size;
        const btRigidBody* crate = Cubes->GetBodies()[goal.Cube];
        if (!IsCrateAtGoal(goal, size, Vantor::ToGlm(crate->getWorldTransform().getOrigin()))) {
            LightShader->SetVec3("lightColor", CrateGoalColour);
            for (const glm::mat4& bar : CrateGoalFrame(goal, size)) {
                LightShader->SetMat4("model", bar);
                LightCube->Draw();
            }
        }
    }

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

// Containers out of view, or hidden behind nearer ones, are left out: the nearest are drawn first
// and then hide what lies behind them. A container whose every part is far away is drawn with its
// far model.
void MainLayer::DrawContainers(const glm::mat4& projectionView, const glm::vec3& eye)
{
    const Vantor::Frustum frustum(projectionView);
    VisibleContainers.clear();
    for (const auto& container : Containers) {
        const glm::vec3 centre(container->GetModelMatrix()[3]);
        if (frustum.MayContainSphere(centre, container->GetBoundingRadius()))
            VisibleContainers.push_back({container->DistanceTo(eye), container.get()});
    }
    std::sort(VisibleContainers.begin(), VisibleContainers.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    Occlusion->Begin(projectionView);
    // Seen from below, the floor hides everything that stands on it.
    if (eye.y < FloorCentre.y + FloorSize.y * 0.5f)
        Occlusion->AddOccluder(glm::translate(glm::mat4(1.0f), FloorCentre), FloorSize * 0.5f);
    const float farModelDistance =
        Container::FarModelDistance(static_cast<float>(WindowHeight) * Projection[1][1] * 0.5f);
    LastContainerDraws = {static_cast<int>(VisibleContainers.size()), 0, 0};
    for (const auto& [distance, container] : VisibleContainers) {
        const glm::mat4 model = container->GetModelMatrix();
        if (CullsHiddenContainers && Occlusion->IsHidden(model, container->GetHalfExtents()))
            continue;
        const bool far = distance >= farModelDistance;
        container->Draw(far ? ContainerDetail::Far : ContainerDetail::Near);
        ++LastContainerDraws.Drawn;
        LastContainerDraws.Far += far;
        // From inside its box the container's walls are seen from behind and hide nothing.
        if (distance > 0.0f)
            Occlusion->AddOccluder(model, container->GetSolidHalfExtents());
    }
}

// After the opaque scene, so the disc lies on what it darkens.
void MainLayer::RenderDropShadow(const glm::mat4& view, float sinceStep)
{
    PlayerShadow->Place(*World, Player->GetDrawnPosition(sinceStep), Player->GetHeight() * 0.5f, Player->GetBody());
    ShadowShader->Use();
    ShadowShader->SetMat4("projection", Projection);
    ShadowShader->SetMat4("view", view);
    PlayerShadow->Draw(*ShadowShader);
}

// See-through, after everything opaque: it darkens nothing and hides nothing. Its depth is not
// kept, so what lies behind it (drawn later) still shows through; its back faces are left out, so
// each pixel is tinted once.
void MainLayer::RenderGhost(const Eye& eye, float sinceStep)
{
    if (!BestGhost)
        return;
    // A ghost that stands still, waiting or finished, is drawn where it stands.
    const bool moving = Timer.IsRunning() && !BestGhost->IsFinished();
    GhostShader->Use();
    GhostShader->SetMat4("projection", Projection);
    GhostShader->SetMat4("view", eye.View);
    GhostShader->SetVec3("camPos", eye.Position);
    GhostShader->SetMat4("model", BestGhost->GetCharacter().GetModelMatrix(moving ? sinceStep : 0.0f));
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    CharacterModel->Draw(*GhostShader);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// The bright parts are halved in each direction (each bloom texel the mean of the 2 x 2 bright
// texels under it), blurred there horizontally, then vertically, and the result is stretched back
// over the window and added onto the scene. At a quarter of the texels, two blur passes give the
// glow that ten passes at full resolution gave: the blur's width is matched to theirs (see
// blur.frag). Most of a frame holds nothing brighter than white, so after the halving, which marks
// the tiles that do, every pass works only on those tiles and their neighbours.
void MainLayer::RenderBloom()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const glm::uvec2 size = BloomSize();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glActiveTexture(GL_TEXTURE0);

    // Halved into entry 0, which is then all black away from the marked tiles.
    DownsampleShader->Use();
    BrightTiles->SetUniforms(*DownsampleShader);
    BrightTiles->BeginMarking(BrightTilesBinding);
    glBindFramebuffer(GL_FRAMEBUFFER, PingpongFramebuffers[0]);
    glBindTexture(GL_TEXTURE_2D, ColorBuffers[1]);
    RenderQuad();

    // Blurred horizontally into entry 1, then vertically back into entry 0. The vertical pass reads
    // a few texels beyond the tiles the horizontal one wrote: they must be black, not an older
    // frame's glow.
    glBindFramebuffer(GL_FRAMEBUFFER, PingpongFramebuffers[1]);
    glClearBufferfv(GL_COLOR, 0, NoGlow);
    BlurShader->Use();
    for (const bool horizontal : {true, false}) {
        glBindFramebuffer(GL_FRAMEBUFFER, PingpongFramebuffers[horizontal ? 1 : 0]);
        BlurShader->SetBool("horizontal", horizontal);
        glBindTexture(GL_TEXTURE_2D, PingpongColorBuffers[horizontal ? 0 : 1]);
        BrightTiles->DrawMarkedTiles(*BlurShader, 1, GlowReachInTiles);
    }
    if (Bloom)
        AddGlow();
}

void MainLayer::AddGlow()
{
    glBindFramebuffer(GL_FRAMEBUFFER, GlowFramebuffer);
    glViewport(0, 0, static_cast<GLsizei>(WindowWidth), static_cast<GLsizei>(WindowHeight));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    GlowShader->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, PingpongColorBuffers[0]);
    BrightTiles->DrawMarkedTiles(*GlowShader, 1, GlowReachInTiles);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
}

// The quad covers every pixel of the window and nothing reads the window's depth, so the window
// is not cleared first.
void MainLayer::RenderComposite()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(WindowWidth), static_cast<GLsizei>(WindowHeight));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    FinalShader->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ColorBuffers[0]);
    FinalShader->SetFloat("exposure", Exposure);
    FinalShader->SetFloat("dim", Paused || Proving ? PausedDim : 0.0f);
    RenderQuad();
    glBindTexture(GL_TEXTURE_2D, 0);
    // The next frame's scene and HUD draw with the state the layer was built with.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
}

// Draws one frame, unseen, into a single pixel: the driver builds its code for every state of the
// frame now, during start-up, so the first frame the player sees is not held up by it.
void MainLayer::WarmUp()
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    RenderScene(ActiveEye(), 0.0f);
    RenderHud(0.0f);
    RenderBloom();
    RenderComposite();
    glDisable(GL_SCISSOR_TEST);
}

void MainLayer::RenderQuad()
{
    if (QuadVAO == 0)
        Vantor::CreateScreenQuad(QuadVAO, QuadVBO);
    glBindVertexArray(QuadVAO);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void MainLayer::ReleaseGLObjects()
{
    glDeleteFramebuffers(1, &HDRFramebuffer);
    glDeleteTextures(2, ColorBuffers.data());
    glDeleteRenderbuffers(1, &DepthRenderbuffer);
    glDeleteFramebuffers(2, PingpongFramebuffers.data());
    glDeleteFramebuffers(1, &GlowFramebuffer);
    glDeleteTextures(2, PingpongColorBuffers.data());
    glDeleteVertexArrays(1, &QuadVAO);
    glDeleteBuffers(1, &QuadVBO);

    glDeleteTextures(static_cast<GLsizei>(PaintAlbedo.size()), PaintAlbedo.data());
    const uint32_t textures[] = {PaintNormal,    PaintMetallic, PaintRoughness, PaintAO,        ParticleTexture,
                                 CubeAlbedo,     CubeMetallic,  FloorAlbedo,    RobotBaseColor, RobotNormal,
                                 RobotMetallic,  RobotRoughness, RobotAO};
    glDeleteTextures(static_cast<GLsizei>(std::size(textures)), textures);
}
