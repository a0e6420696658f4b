// Renders every generated model with its maps through the game's own pbr and
// final programs, off screen, into one PNG per view and a contact sheet.
// Run from the build directory (where assets/ lives):
//   AssetPreview <output directory>
#include "Grid.h"
#include "HeadlessContext.h"

#include "Renderer/Model.h"
#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "Renderer/Texture.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int TileWidth = 480;
constexpr int TileHeight = 360;
// Samples per pixel along each axis: a 480 x 360 tile is rendered at 960 x 720 and each of its
// pixels averages 4 samples.
constexpr int Supersample = 2;
constexpr int Columns = 4;
constexpr glm::vec3 ClearColour(0.072f, 0.144f, 0.304f);   // the game's sky
constexpr float FieldOfView = 0.6981317f;                    // 40 degrees

// The index in the array is the texture unit that RenderView binds, so the order must match the
// sampler names in main.
struct MaterialMaps {
    std::array<uint32_t, 5> Units;   // albedo, normal, metallic, roughness, ao
};

// Holds plain pointers to models and maps that main owns, which must outlive the view. From need
// not have unit length, but it must not point straight up or down: the lights and the camera both
// take a cross product with the y axis, which would then be zero.
struct View {
    const char* Name;
    const Vantor::Model* Model;
    const MaterialMaps* Maps;
    glm::mat4 ModelMatrix;
    glm::vec3 Extent;                // model size, for framing and lights
    glm::vec3 From;                  // direction from the model to the eye
    float Zoom = 0.8f;               // camera distance, relative to framing the whole model
    glm::vec3 Target{0.0f};
};

// The albedo comes as a full path because several colours share one directory of other maps. The
// ao file name is passed in since its case differs between the sets.
MaterialMaps LoadMaps(const std::string& albedo, const std::string& directory, const char* aoName)
{
    const auto load = [](const std::string& path) { return Vantor::LoadTexture(path.c_str()); };
    return {{load(albedo), load(directory + "/normal.png"), load(directory + "/metallic.png"),
             load(directory + "/roughness.png"), load(directory + "/" + aoName)}};
}

// Colour and depth targets at the supersampled size: the HDR scene with its
// two outputs, then the tone-mapped image.
struct Targets {
    Targets(int width, int height)
    {
        glGenFramebuffers(1, &Scene);
        glBindFramebuffer(GL_FRAMEBUFFER, Scene);
        glGenTextures(2, Colour.data());
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, Colour[i]);
            // Half floats keep scene values above 1, which the tone mapping in the second pass
            // still needs.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
            // Only level 0 exists. The default minifying filter expects mipmaps, so without this
            // the texture would be incomplete and could not be sampled properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, Colour[i], 0);
        }
        glGenRenderbuffers(1, &Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth);
        // A new framebuffer writes to its first colour attachment only; the second output has to
        // be switched on here.
        const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, buffers);

        glGenFramebuffers(1, &Display);
        glBindFramebuffer(GL_FRAMEBUFFER, Display);
        // This texture is only read back with glReadPixels and never sampled, so it gets no filter
        // settings.
        glGenTextures(1, &DisplayColour);
        glBindTexture(GL_TEXTURE_2D, DisplayColour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, DisplayColour, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    uint32_t Scene = 0;
    std::array<uint32_t, 2> Colour{};
    uint32_t Depth = 0;
    uint32_t Display = 0;
    uint32_t DisplayColour = 0;
};

// A key, a fill and two rim lights around the model, each scaled to give the
// same light on the model whatever its size; the other lights are off.
void SetLights(const Vantor::Shader& pbr, const glm::vec3& extent, const glm::vec3& from)
{
    // Half the box's diagonal, the radius of the sphere around the model.
    const float radius = glm::length(extent) * 0.5f;
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), from));
    const struct { glm::vec3 Direction; float Strength; } lights[] = {
        {glm::normalize(from * 0.6f + side * 1.4f + glm::vec3(0, 1.0f, 0)), 3.0f},
        {glm::normalize(from - side * 1.2f + glm::vec3(0, 0.2f, 0)), 0.6f},
        {glm::normalize(-from + side * 0.6f + glm::vec3(0, 1.0f, 0)), 2.0f},
        {glm::normalize(-from - side * 0.9f + glm::vec3(0, 0.4f, 0)), 1.2f},
    };
    for (int i = 0; i < 10; ++i) {
        const std::string index = std::to_string(i);
        if (i < 4) {
            const float distance = radius * 2.2f;
            pbr.SetVec3("lightPositions[" + index + "]", lights[i].Direction * distance);
            // Multiplying by the squared distance cancels an inverse-square falloff. For
            // container1 the radius is about 6.81 and the distance 14.99, so the key light gets
            // about 674, which falls back to its strength of 3 at the model's centre.
            pbr.SetVec3("lightColors[" + index + "]", glm::vec3(lights[i].Strength * distance * distance));
        } else {
            // Writes the remaining six entries as black, so they add no light.
            pbr.SetVec3("lightPositions[" + index + "]", glm::vec3(0.0f, 1000.0f, 0.0f));
            pbr.SetVec3("lightColors[" + index + "]", glm::vec3(0.0f));
        }
    }
}

// Renders one view and returns it at tile size (supersampled, then averaged).
void RenderView(const View& view, const Vantor::Shader& pbr, const Vantor::Shader& composite, const Targets& targets,
                uint32_t quad, glm::ivec2 tileOrigin, const std::string& outputDirectory, AssetGen::RgbaField& sheet)
{
    const int width = TileWidth * Supersample;
    const int height = TileHeight * Supersample;
    const float aspect = static_cast<float>(TileWidth) / TileHeight;
    const float radius = glm::length(view.Extent) * 0.5f;
    // At this distance the sphere around the model just touches the cone of view. For container1
    // that is 6.81 / sin(20 degrees), about 19.9, and a zoom of 0.8 brings the eye in to about
    // 15.9. Zooms below 1 let the sphere overlap the frame.
    const float distance = radius / std::sin(FieldOfView * 0.5f) * view.Zoom;
    const glm::vec3 eye = view.Target + glm::normalize(view.From) * distance;

    glBindFramebuffer(GL_FRAMEBUFFER, targets.Scene);
    glViewport(0, 0, width, height);
    // Must be set for each view, because the composite pass of the view before it has turned it
    // off.
    glEnable(GL_DEPTH_TEST);
    glClearColor(ClearColour.r, ClearColour.g, ClearColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pbr.Use();
    // Both clip planes scale with the distance, so small and large models get the same relative
    // depth range: about 0.8 to 64 for container1.
    pbr.SetMat4("projection", glm::perspective(FieldOfView, aspect, distance * 0.05f, distance * 4.0f));
    pbr.SetMat4("view", glm::lookAt(eye, view.Target, glm::vec3(0, 1, 0)));
    pbr.SetVec3("camPos", eye);
    pbr.SetMat4("model", view.ModelMatrix);
    SetLights(pbr, view.Extent, view.From);
    for (int unit = 0; unit < 5; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, view.Maps->Units[unit]);
    }
    view.Model->Draw(pbr);

    glBindFramebuffer(GL_FRAMEBUFFER, targets.Display);
    // The display target has no depth buffer, and the quad covers every pixel, so it needs neither
    // a depth test nor a clear. The viewport still fits, as both targets have the same size.
    glDisable(GL_DEPTH_TEST);
    composite.Use();
    // No blur pass runs here, so there is no bloom image to put on unit 1.
    composite.SetBool("bloom", false);
    composite.SetFloat("exposure", 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets.Colour[0]);
    glBindVertexArray(quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads from the display framebuffer, which is still bound, and waits until the drawing is
    // done.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    AssetGen::RgbaField tile(TileWidth, TileHeight);
    for (int y = 0; y < TileHeight; ++y) {
        for (int x = 0; x < TileWidth; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < Supersample; ++sy) {
                for (int sx = 0; sx < Supersample; ++sx) {
                    // GL rows run bottom-up, image rows top-down.
                    const int row = height - 1 - (y * Supersample + sy);
                    const uint8_t* p = &pixels[(static_cast<size_t>(row) * width + x * Supersample + sx) * 4];
                    // Alpha is fixed at 255, so the picture is opaque whatever the shader wrote
                    // there.
                    sum += glm::vec4(p[0], p[1], p[2], 255.0f);
                }
            }
            // Turns the sum of four byte samples into a mean from 0 to 1: four full samples add up
            // to 1020, and 1020 / (255 x 4) is 1.
            tile(x, y) = sum / (255.0f * Supersample * Supersample);
            sheet(tileOrigin.x + x, tileOrigin.y + y) = tile(x, y);
        }
    }
    // The view's name becomes the file name, so two views with the same name would overwrite each
    // other.
    AssetGen::WritePng(outputDirectory + "/" + view.Name + ".png", tile);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>  (run from the build directory)\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    std::filesystem::create_directories(output);

    // Must exist before the first GL call; shaders, textures and models below all depend on it.
    AssetGen::HeadlessContext context;
    if (!context.Ok()) {
        std::fprintf(stderr, "preview: no OpenGL 4.3 core context (is DISPLAY set?)\n");
        return 1;
    }

    const Vantor::Shader pbr("assets/shader/pbr.vert", "assets/shader/pbr.frag");
    const Vantor::Shader composite("assets/shader/final.vert", "assets/shader/final.frag");
    // A program name of 0 means that the shader could not be built, so the tool stops before
    // drawing with it.
    if (pbr.GetProgramID() == 0 || composite.GetProgramID() == 0)
        return 1;
    // A uniform is set on the program in use, so each Use comes before its SetInt calls. Sampler
    // units are stored in the program and need setting only once.
    pbr.Use();
    const char* samplers[] = {"albedoMap", "normalMap", "metallicMap", "roughnessMap", "aoMap"};
    for (int unit = 0; unit < 5; ++unit)
        pbr.SetInt(samplers[unit], unit);
    composite.Use();
    composite.SetInt("scene", 0);
    composite.SetInt("bloomBlur", 1);

    // A global switch in stb_image, so it has to come before the first LoadMaps.
    stbi_set_flip_vertically_on_load(true);   // as the game loads its images
    const std::string paint = "assets/textures/chipped-paint";
    const MaterialMaps orange = LoadMaps(paint + "/albedo_orange.png", paint, "ao.png");
    const MaterialMaps blue = LoadMaps(paint + "/albedo_blue.png", paint, "ao.png");
    const MaterialMaps red = LoadMaps(paint + "/albedo_red.png", paint, "ao.png");
    const MaterialMaps green = LoadMaps(paint + "/albedo_green.png", paint, "ao.png");
    const MaterialMaps white = LoadMaps(paint + "/albedo_white.png", paint, "ao.png");
    const MaterialMaps grey = LoadMaps(paint + "/albedo_grey.png", paint, "ao.png");
    const MaterialMaps robot = LoadMaps("assets/textures/robot1/basecolor.png", "assets/textures/robot1", "AO.png");

    const Vantor::Model container1("assets/models/container/container1.obj");
    const Vantor::Model container2("assets/models/container/container2.obj");
    const Vantor::Model container3("assets/models/container/container3.obj");
    const Vantor::Model container4("assets/models/container/container4.obj");
    const Vantor::Model character("assets/models/character/character.obj");

    // The character's model matrix at heading 0: a half turn about x.
    const glm::mat4 halfTurn(glm::vec4(1, 0, 0, 0), glm::vec4(0, -1, 0, 0), glm::vec4(0, 0, -1, 0), glm::vec4(0, 0, 0, 1));
    const glm::vec3 robotBox(0.84f, 1.7f, 0.64f);
    // Zoom and Target fall back to their defaults where a row leaves them out. The two close-ups
    // aim at an end of the container: container2 is 12.2 long, so its end lies at x 6.1.
    const View views[] = {
        {"container1", &container1, &orange, glm::mat4(1.0f), {12.2f, 3.45f, 5.0f}, {1.0f, 0.55f, 0.9f}},
        {"container2", &container2, &blue, glm::mat4(1.0f), {12.2f, 5.3f, 5.0f}, {-1.0f, 0.45f, 0.85f}},
        {"container3", &container3, &red, glm::mat4(1.0f), {16.3f, 5.3f, 5.0f}, {0.9f, 0.4f, -1.0f}},
        {"container4", &container4, &green, glm::mat4(1.0f), {12.2f, 7.4f, 5.0f}, {1.4f, 0.3f, 0.45f}, 1.0f},
        {"container2_doors", &container2, &white, glm::mat4(1.0f), {12.2f, 5.3f, 5.0f}, {1.0f, 0.25f, 0.45f}, 0.42f, {6.1f, 0.0f, 0.0f}},
        {"container3_front_end", &container3, &grey, glm::mat4(1.0f), {16.3f, 5.3f, 5.0f}, {-1.0f, 0.5f, -0.6f}, 0.5f, {-8.0f, 0.0f, 0.0f}},
        {"robot_front", &character, &robot, halfTurn, robotBox, {0.55f, 0.25f, -1.0f}, 0.95f},
        {"robot_back", &character, &robot, halfTurn, robotBox, {-0.6f, 0.3f, 1.0f}, 0.95f},
    };

    // The size must equal the viewport that RenderView works out from the same constants.
    const Targets targets(TileWidth * Supersample, TileHeight * Supersample);
    uint32_t quad = 0;         // the composite pass's full-screen quad
    uint32_t quadBuffer = 0;
    Vantor::CreateScreenQuad(quad, quadBuffer);
    // Rounds up, so a part-filled row still gets space: 8 views give (8 + 3) / 4 = 2 rows, and a
    // ninth would give 3.
    const int rows = (static_cast<int>(std::size(views)) + Columns - 1) / Columns;
    AssetGen::RgbaField sheet(TileWidth * Columns, TileHeight * rows, glm::vec4(0, 0, 0, 1));
    for (size_t i = 0; i < std::size(views); ++i) {
        // Fills the sheet row by row: view 5 goes to column 1, row 1, at pixel (480, 360).
        const glm::ivec2 origin(static_cast<int>(i % Columns) * TileWidth, static_cast<int>(i / Columns) * TileHeight);
        RenderView(views[i], pbr, composite, targets, quad, origin, output, sheet);
    }
    // Written last, since each RenderView call fills in only its own tile.
    AssetGen::WritePng(output + "/contact-sheet.png", sheet);
    std::printf("preview: wrote %zu views and contact-sheet.png to %s\n", std::size(views), output.c_str());
    return 0;
}
