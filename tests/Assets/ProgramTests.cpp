// Each of the game's programs builds on the 4.3 core context, declares what
// the game sets on it and reads from it, splits its colour for the bloom, and
// the bloom works only where there is something bright.
#include "GameAssets.h"
#include "TestApplication.h"

#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "Renderer/TileMask.h"

#include <glad/gl.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// One row of expectations for one program, checked against what the linked program reports. The
// outputs must match exactly, while the inputs need only lie between two bounds: everything in
// RequiredInputs must be active and nothing outside AllowedInputs may be. RequiredInputs therefore
// has to be a subset of AllowedInputs, or no program can pass.
struct Interface {
    const char* Program;
    std::vector<std::string> Uniforms;   // every name the game sets
    std::set<int> Outputs;               // fragment output locations
    std::set<int> RequiredInputs;        // vertex input locations that must be read
    std::set<int> AllowedInputs;         // locations the program may read at all
};

// Crosses the ten element indices with the suffixes, element by element: pointLights[0].position,
// pointLights[0].ambient and so on up to pointLights[9].quadratic. Seven suffixes give 70 names.
// The count of ten has to match the array length in the shaders, because an index beyond the array
// has no uniform location.
std::vector<std::string> Indexed(const std::string& prefix, const std::vector<std::string>& suffixes)
{
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
        for (const std::string& suffix : suffixes)
            names.push_back(prefix + "[" + std::to_string(i) + "]" + suffix);
    return names;
}

// Takes the first list by value and appends to that copy, so the caller's list is left alone.
// Order and duplicates are kept.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Interface>& Interfaces()
{
    // Built once, on the first call, and shared from then on. An empty pair of input sets, as for
    // blur and glow, is a strict demand and not a missing entry: such a program may read no vertex
    // attribute with a location at all.
    static const std::vector<Interface> interfaces = {
        {"main",
         Join(Join({"projection", "view", "model", "viewPos", "material.diffuse", "material.specular", "material.shininess",
                    "dirLight.direction", "dirLight.ambient", "dirLight.diffuse", "dirLight.specular"},
                   Indexed("pointLights", {".position", ".ambient", ".diffuse", ".specular", ".constant", ".linear", ".quadratic"})),
              {}),
         {0, 1}, {0, 1, 2}, {0, 1, 2}},
        {"light_source", {"projection", "view", "model", "lightColor"}, {0, 1}, {0}, {0, 1, 2}},
        {"pbr",
         Join(Join({"projection", "view", "model", "camPos", "albedoMap", "normalMap", "metallicMap", "roughnessMap", "aoMap"},
                   Indexed("lightPositions", {""})),
              Indexed("lightColors", {""})),
         {0, 1}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {"particle", {"projection", "view", "model", "myTextureSampler"}, {0, 1}, {0, 1}, {0, 1, 2}},
        {"blur", {"horizontal", "image", "tileFlags", "maskTileSize", "maskSize", "maskTiles", "maskMargin"}, {0}, {}, {}},
        {"downsample", {"image", "maskTileSize", "maskSize", "maskTiles"}, {0}, {0, 1}, {0, 1}},
        {"glow", {"image", "tileFlags", "maskTileSize", "maskSize", "maskTiles", "maskMargin"}, {0}, {}, {}},
        {"final", {"exposure", "dim", "scene"}, {0}, {0}, {0, 1}},
        {"shadow", {"projection", "view", "model", "strength"}, {0, 1}, {0}, {0, 1}},
        {"text", {"projection", "text", "textColor", "opacity"}, {0, 1}, {0}, {0}},
    };
    return interfaces;
}

// Finds a program's sources by comparing the text of its name. The name has to be in
// GameAssets::Programs, because the search result is dereferenced without a test for the end; a
// new row in Interfaces() needs its entry there.
const GameAssets::Program& Sources(const std::string& name)
{
    return *std::find_if(GameAssets::Programs.begin(), GameAssets::Programs.end(),
                         [&](const GameAssets::Program& p) { return name == p.Name; });
}

// Asks the linked program itself which resources of one kind are active and collects their
// locations. An input that is declared but unused can be dropped by the linker and is then absent
// here, which is why the inputs are checked against two bounds.
std::set<int> Locations(uint32_t program, GLenum interface)
{
    GLint count = 0;
    glGetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
    std::set<int> locations;
    for (GLint i = 0; i < count; ++i) {
        const GLenum property = GL_LOCATION;
        // Starts at -1, the same value OpenGL reports for a resource without a location, so a
        // query that writes nothing is skipped as well.
        GLint location = -1;
        glGetProgramResourceiv(program, interface, static_cast<GLuint>(i), 1, &property, 1, nullptr, &location);
        if (location >= 0)   // built-ins such as gl_VertexID have none
            locations.insert(location);
    }
    return locations;
}

class Programs : public ApplicationTest {};

TEST_F(Programs, DeclareEveryUniformInputAndOutputTheGameUses)
{
    for (const Interface& expected : Interfaces()) {
        SCOPED_TRACE(expected.Program);
        const GameAssets::Program& sources = Sources(expected.Program);
        const Vantor::Shader shader(sources.Vertex, sources.Fragment);
        const uint32_t program = shader.GetProgramID();
        // Fatal, because each query below would only raise errors on program 0.
        ASSERT_NE(program, 0u);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);

        // A location of -1 means the name is unknown or the linker removed it as unused, so a
        // uniform passes only if it affects the result. Printing the name tells which of the many
        // failed.
        for (const std::string& name : expected.Uniforms)
            EXPECT_NE(glGetUniformLocation(program, name.c_str()), -1) << name;
        EXPECT_EQ(Locations(program, GL_PROGRAM_OUTPUT), expected.Outputs);
        const std::set<int> inputs = Locations(program, GL_PROGRAM_INPUT);
        // std::includes needs both ranges sorted, which std::set guarantees. For light_source, {0}
        // and {0, 1} both pass; {1} fails here because 0 is missing, and {0, 3} fails on the next
        // line because 3 is not allowed.
        EXPECT_TRUE(std::includes(inputs.begin(), inputs.end(), expected.RequiredInputs.begin(), expected.RequiredInputs.end()));
        EXPECT_TRUE(std::includes(expected.AllowedInputs.begin(), expected.AllowedInputs.end(), inputs.begin(), inputs.end()));
    }
}

// Two floating-point colour targets, like the game's scene framebuffer.
class HdrTarget {
public:
    static constexpr int Size = 8;

    // Leaves the new framebuffer bound and the viewport at its size, so whatever is drawn after
    // construction lands in it. With two targets alive, the one constructed last receives the
    // draws.
    HdrTarget()
    {
        glGenFramebuffers(1, &Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
        glGenTextures(2, Colours);
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, Colours[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, Size, Size, 0, GL_RGBA, GL_FLOAT, nullptr);
            // The default minifying filter expects mipmaps, and a texture without them is
            // incomplete and can't be sampled properly. The composite test does sample one of
            // these.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, Colours[i], 0);
        }
        const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        // Must come before the clears and draws: a new framebuffer has only its first colour
        // attachment enabled, so output 1 would be discarded and its clear would do nothing.
        glDrawBuffers(2, buffers);
        glViewport(0, 0, Size, Size);
        // Grey and not black, so that a program which never writes its bloom output is caught: the
        // pixel would stay at 0.25 where the tests expect 0.
        const float clear[4] = {0.25f, 0.25f, 0.25f, 1.0f};
        glClearBufferfv(GL_COLOR, 0, clear);
        glClearBufferfv(GL_COLOR, 1, clear);
    }
    ~HdrTarget()
    {
        // Goes back to the default framebuffer, not to the one bound before, so an outer target
        // has to be bound again before it is drawn to.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteTextures(2, Colours);
        glDeleteFramebuffers(1, &Framebuffer);
    }

    // Reads pixel (4, 4) of one attachment as floats, so values above 1 come back unclamped. It
    // reads the currently bound framebuffer, so this target must still be bound when it is called.
    glm::vec4 Centre(int output) const
    {
        glReadBuffer(GL_COLOR_ATTACHMENT0 + output);
        glm::vec4 pixel;
        glReadPixels(Size / 2, Size / 2, 1, 1, GL_RGBA, GL_FLOAT, &pixel[0]);
        return pixel;
    }

    uint32_t Colours[2] = {0, 0};

private:
    uint32_t Framebuffer = 0;
};

TEST_F(Programs, LightCubesSendOnlyColoursBrighterThanOneToTheBloomOutput)
{
    const Vantor::Shader shader(Sources("light_source").Vertex, Sources("light_source").Fragment);
    const Vantor::PrimitiveMesh box(Vantor::CreateBox(2.0f, 2.0f, 1.0f));   // covers the whole view
    // The third case separates luminance from a plain average or a test of each channel: 0.2 x
    // 0.2126 + 3 x 0.7152 + 0.2 x 0.0722 is about 2.2, so the whole colour blooms although two
    // channels are dim. The grey 0.6 has luminance 0.6 and must leave the bloom black.
    const struct { glm::vec3 Colour; bool Blooms; } cases[] = {
        {{45.0f, 45.0f, 45.0f}, true},
        {{0.6f, 0.6f, 0.6f}, false},
        {{0.2f, 3.0f, 0.2f}, true},
    };
    for (const auto& c : cases) {
        HdrTarget target;
        shader.Use();
        // Identity matrices make the mesh's own coordinates the clip coordinates, so a box from -1
        // to 1 fills the target and its centre pixel is covered.
        for (const char* matrix : {"projection", "view", "model"})
            shader.SetMat4(matrix, glm::mat4(1.0f));
        shader.SetVec3("lightColor", c.Colour);
        box.Draw();
        EXPECT_NEAR(target.Centre(0).g, c.Colour.g, c.Colour.g * 0.01f);
        // The tolerance is one per cent of the light's green: 0.006 for the 0.6 case, far less
        // than the 0.25 the target was cleared to.
        EXPECT_NEAR(target.Centre(1).g, c.Blooms ? c.Colour.g : 0.0f, c.Colour.g * 0.01f);
    }
}

// A 1 x 1 texture of one colour.
class PlainTexture {
public:
    explicit PlainTexture(glm::u8vec4 colour)
    {
        glGenTextures(1, &Name);
        glBindTexture(GL_TEXTURE_2D, Name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &colour[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    ~PlainTexture() { glDeleteTextures(1, &Name); }

    void Bind(int unit) const
    {
        // The chosen unit stays active afterwards, so later texture calls that don't pick a unit
        // act on this one.
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, Name);
    }

private:
    uint32_t Name = 0;
};

// A square over the whole view at z = 0 facing +z, as a strip of four corners at location 0.
// Every other vertex input is a constant: the normal +z, texture coordinates in the middle, the
// tangent frame along x and y, and, for the particle program, one particle of size 1 at the
// origin whose colour is set per draw.
class ViewSquare {
public:
    ViewSquare()
    {
        // Lower left, lower right, upper left, upper right: in this order a strip gives two
        // triangles that share the diagonal and cover the square.
        const float corners[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
        glGenVertexArrays(1, &VertexArray);
        glBindVertexArray(VertexArray);
        glGenBuffers(1, &Buffer);
        glBindBuffer(GL_ARRAY_BUFFER, Buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        // Only location 0 reads from a buffer. The other locations stay disabled, so the shader
        // gets the constant values that Draw sets for them.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
    }
    ~ViewSquare()
    {
        glDeleteBuffers(1, &Buffer);
        glDeleteVertexArrays(1, &VertexArray);
    }

    // The constants are state of the context and not of the vertex array, so a previous draw may
    // have left others behind. They are therefore set anew before each draw. Locations 1 and 2
    // mean different things to the particle program, hence the flag.
    void Draw(bool particle, const glm::vec4& particleColour) const
    {
        if (particle) {
            glVertexAttrib4f(1, 0.0f, 0.0f, 0.0f, 2.0f); // centre and size: corners of +-0.5 reach +-1
            glVertexAttrib4fv(2, &particleColour[0]);
        } else {
            glVertexAttrib3f(1, 0.0f, 0.0f, 1.0f);
            glVertexAttrib2f(2, 0.5f, 0.5f);
        }
        glVertexAttrib3f(3, 1.0f, 0.0f, 0.0f);
        glVertexAttrib3f(4, 0.0f, 1.0f, 0.0f);
        glBindVertexArray(VertexArray);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
    }

private:
    uint32_t VertexArray = 0;
    uint32_t Buffer = 0;
};

// "array[i]member", the name of an element's uniform.
std::string Element(const char* array, int i, const char* member = "")
{
    std::string name(array);
    name += '[';
    name += std::to_string(i);
    name += ']';
    name += member;
    return name;
}

// Weighs the linear channels by the Rec. 709 factors and ignores alpha. The factors add up to 1,
// so a grey of value v has luminance v, and a grey light of strength 1 sits exactly on the
// threshold.
float Luminance(const glm::vec4& colour)
{
    return glm::dot(glm::vec3(colour), glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

// Every program that draws into the scene framebuffer sends to the bloom output exactly the
// colours whose luminance is above 1 and black for the rest, whatever the light's strength: a
// sweep of strengths takes each program's colour from dim, through the band between a half and
// 1, to far beyond 1.
TEST_F(Programs, EverySceneProgramSendsExactlyTheColoursBrighterThanOneToTheBloom)
{
    const PlainTexture white({255, 255, 255, 255});
    const PlainTexture black({0, 0, 0, 255});
    // 128 / 255 unpacks to about 0.004 and 255 to 1 under the usual 2v - 1, a normal that points
    // almost exactly along the square's own.
    const PlainTexture flatNormal({128, 128, 255, 255});
    const PlainTexture halfRough({128, 128, 128, 255});
    const ViewSquare square;

    // Sets a program's uniforms for a light of `strength`.
    using Lighting = void (*)(const Vantor::Shader&, float strength);
    // The lambdas capture nothing, which lets them convert to the plain function pointer in
    // Lighting.
    const struct {
        const char* Program;
        Lighting Light;
    } programs[] = {
        {"light_source", [](const Vantor::Shader& shader, float strength) {
             shader.SetVec3("lightColor", glm::vec3(strength));
         }},
        {"main", [](const Vantor::Shader& shader, float strength) {
             shader.SetInt("material.diffuse", 0);
             shader.SetInt("material.specular", 1);
             shader.SetFloat("material.shininess", 0.5f);
             shader.SetVec3("viewPos", glm::vec3(0.0f, 0.0f, 2.0f));
             shader.SetVec3("dirLight.direction", glm::vec3(0.0f, 0.0f, -1.0f));
             // With ambient and specular at zero, here and in the point lights, the diffuse term
             // alone carries the strength, so the colour grows steadily through the sweep.
             shader.SetVec3("dirLight.ambient", glm::vec3(0.0f));
             shader.SetVec3("dirLight.diffuse", glm::vec3(strength));
             shader.SetVec3("dirLight.specular", glm::vec3(0.0f));
             for (int i = 0; i < 10; ++i) {
                 for (const char* colour : {".ambient", ".diffuse", ".specular"})
                     shader.SetVec3(Element("pointLights", i, colour), glm::vec3(0.0f));
                 // Uniforms start at zero, and a usual attenuation of 1 / (constant + linear d +
                 // quadratic d²) would then divide by zero. A constant of 1 keeps it at 1 even for
                 // black lights.
                 shader.SetFloat(Element("pointLights", i, ".constant"), 1.0f);
                 shader.SetFloat(Element("pointLights", i, ".linear"), 0.0f);
                 shader.SetFloat(Element("pointLights", i, ".quadratic"), 0.0f);
             }
         }},
        {"pbr", [](const Vantor::Shader& shader, float strength) {
             const char* maps[] = {"albedoMap", "normalMap", "metallicMap", "roughnessMap", "aoMap"};
             // The order of the names is the order of the units: albedo on 0 up to ambient
             // occlusion on 4. It has to agree with the textures bound in the loop below.
             for (int unit = 0; unit < 5; ++unit)
                 shader.SetInt(maps[unit], unit);
             shader.SetVec3("camPos", glm::vec3(0.0f, 0.0f, 2.0f));
             for (int i = 0; i < 10; ++i) {
                 // The lights stand at z = 1 to 10, off the square at z = 0, so none has distance
                 // zero to the centre. Only the nearest one shines.
                 shader.SetVec3(Element("lightPositions", i), glm::vec3(0.0f, 0.0f, 1.0f + i));
                 shader.SetVec3(Element("lightColors", i), glm::vec3(i == 0 ? strength : 0.0f));
             }
         }},
        {"particle", [](const Vantor::Shader& shader, float) { shader.SetInt("myTextureSampler", 0); }},
    };

    for (const auto& program : programs) {
        SCOPED_TRACE(program.Program);
        const Vantor::Shader shader(Sources(program.Program).Vertex, Sources(program.Program).Fragment);
        int dim = 0, nearlyBright = 0, bright = 0;
        // Growing by a fifth each time gives 39 strengths from 0.05 to just under 60. For a colour
        // equal to the strength, the steps near the threshold are 0.535, 0.642, 0.770, 0.924 and
        // 1.109, so four fall in the band from a half to 1.
        for (float strength = 0.05f; strength < 60.0f; strength *= 1.2f) {
            // A fresh target for each strength, so the grey clear shows up again and no earlier
            // result can pass for this one.
            HdrTarget target;
            shader.Use();
            for (const char* matrix : {"projection", "view", "model"})
                shader.SetMat4(matrix, glm::mat4(1.0f));
            program.Light(shader, strength);
            // Units 0 to 4: albedo or diffuse white, no specular or metal, flat normals, half rough.
            white.Bind(0);
            (std::string(program.Program) == "pbr" ? flatNormal : black).Bind(1);
            black.Bind(2);
            halfRough.Bind(3);
            white.Bind(4);
            // The particle program's light function ignores the strength, which reaches that
            // program here, as the vertex colour.
            square.Draw(std::string(program.Program) == "particle", glm::vec4(glm::vec3(strength), 1.0f));

            const glm::vec4 colour = target.Centre(0);
            const glm::vec4 bloom = target.Centre(1);
            const float luminance = Luminance(colour);
            // A NaN would slip through what follows: it compares false with everything, so it
            // would count as dim with black expected.
            ASSERT_TRUE(std::isfinite(luminance)) << strength;
            // The targets hold half floats: a colour this close to 1 may round to either side.
            if (std::fabs(luminance - 1.0f) < 0.01f)
                continue;
            (luminance > 1.0f ? bright : luminance > 0.5f ? nearlyBright : dim)++;
            // The expectation comes from the colour the program really drew and not from the
            // strength, so the check holds for any lighting model.
            const glm::vec3 expected = luminance > 1.0f ? glm::vec3(colour) : glm::vec3(0.0f);
            EXPECT_LT(glm::distance(glm::vec3(bloom), expected), 1e-3f * (1.0f + luminance))
                << "strength " << strength << ", luminance " << luminance;
        }
        // The last Bind left unit 4 active.
        glActiveTexture(GL_TEXTURE0);
        // The sweep has to reach each side of 1, and the band just below it, to show anything.
        EXPECT_GT(dim, 0);
        EXPECT_GT(nearlyBright, 1);
        EXPECT_GT(bright, 1);
    }
}

TEST_F(Programs, CompositeToneMapsGammaCorrectsAndDimsOnRequest)
{
    const Vantor::Shader shader(Sources("final").Vertex, Sources("final").Fragment);
    HdrTarget scene;   // entry 0 holds the scene colour, its glow added
    const float sceneValue[4] = {2.0f, 2.0f, 2.0f, 1.0f};
    // Fills the scene's first attachment and has to happen while scene is still bound, before the
    // first output target takes its place.
    glClearBufferfv(GL_COLOR, 0, sceneValue);

    uint32_t vao = 0;
    uint32_t vbo = 0;
    // No vertex array is bound after this in the test, so the draws depend on the quad's being
    // left bound by this call.
    Vantor::CreateScreenQuad(vao, vbo);

    const struct { float Exposure; float Dim; } cases[] = {{1.0f, 0.0f}, {0.25f, 0.0f}, {1.0f, 0.6f}};
    for (const auto& c : cases) {
        HdrTarget output;
        shader.Use();
        shader.SetInt("scene", 0);
        shader.SetFloat("exposure", c.Exposure);
        shader.SetFloat("dim", c.Dim);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.Colours[0]);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Tone mapping first, then gamma, then dimming of the finished value. For a scene value of
        // 2, exposure 1 gives 0.865 and after gamma 0.936; exposure 0.25 gives 0.393 and then
        // 0.655; a dim of 0.6 leaves 0.4 of 0.936, about 0.374.
        const float expected = std::pow(1.0f - std::exp(-sceneValue[0] * c.Exposure), 1.0f / 2.2f) * (1.0f - c.Dim);
        EXPECT_NEAR(output.Centre(0).r, expected, 0.01f) << c.Exposure << " " << c.Dim;
    }
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// A floating-point colour target of any size with linear sampling, like the bloom's.
class FloatImage {
public:
    // Takes either a full set of Size.x times Size.y texels, bottom row first, or none for a black
    // image. The new framebuffer stays bound.
    explicit FloatImage(glm::ivec2 size, const std::vector<glm::vec4>& texels = {}) : Size(size)
    {
        glGenTextures(1, &Texture);
        glBindTexture(GL_TEXTURE_2D, Texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, Size.x, Size.y, 0, GL_RGBA, GL_FLOAT,
                     texels.empty() ? nullptr : texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Samples past the border repeat the edge texel. With the default wrapping, the glow of a
        // bright pixel at (0, 0) would reappear at the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Texture, 0);
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // New storage has undefined contents, and the passes over tiles leave the rest of the
        // image undrawn, so it must be black beforehand. Uploaded texels must not be cleared away.
        if (texels.empty())
            glClearBufferfv(GL_COLOR, 0, black);
    }
    ~FloatImage()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &Framebuffer);
        glDeleteTextures(1, &Texture);
    }

    // Binds it as the target of the next draws.
    void Target() const
    {
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
        glViewport(0, 0, Size.x, Size.y);
    }
    // Binds for reading only, so the draw target stays as it was. The texels come back in the
    // order the constructor takes them.
    std::vector<glm::vec4> Read() const
    {
        std::vector<glm::vec4> texels(static_cast<size_t>(Size.x) * Size.y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, Size.x, Size.y, GL_RGBA, GL_FLOAT, texels.data());
        return texels;
    }

    glm::ivec2 Size;
    uint32_t Texture = 0;

private:
    uint32_t Framebuffer = 0;
};

// The halving marks the window's tiles that hold bright parts; the blur and the glow drawn over
// those tiles and their neighbours alone must give the glow drawn over the whole window, wherever
// the bright pixel lies.
TEST_F(Programs, BloomOverTheBrightTilesIsTheBloomOverTheWholeWindow)
{
    const Vantor::Shader downsample(Sources("downsample").Vertex, Sources("downsample").Fragment);
    const Vantor::Shader blurOverTiles(Sources("blur").Vertex, Sources("blur").Fragment);
    // The same fragment stage as the tiled version, joined to a vertex stage that takes the full
    // quad. The two paths then differ only in the area they cover.
    const Vantor::Shader blurOverEverything(Sources("downsample").Vertex, Sources("blur").Fragment);
    const Vantor::Shader glowOverTiles(Sources("glow").Vertex, Sources("glow").Fragment);
    const Vantor::Shader glowOverEverything(Sources("final").Vertex, Sources("glow").Fragment);
    uint32_t vao = 0;
    uint32_t vbo = 0;
    Vantor::CreateScreenQuad(vao, vbo);
    const auto drawQuad = [vao] {
        // Binds the quad for each draw, so it doesn't matter which vertex array the tile draws
        // leave bound.
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
    };
    constexpr int Margin = 1;

    // The pixels sit at corners and on either side of multiples of the mask's 64, where glow
    // spills into neighbouring tiles. 256 x 128 divides evenly by 64; 333 x 211 does not, and
    // halves to 166 x 105 with the remainder dropped.
    const struct { glm::ivec2 Window; glm::ivec2 Pixel; } cases[] = {
        {{256, 128}, {0, 0}},    {{256, 128}, {63, 63}},   {{256, 128}, {64, 32}}, {{256, 128}, {255, 127}},
        {{333, 211}, {63, 105}}, {{333, 211}, {192, 66}},  {{333, 211}, {331, 209}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Window.x << "x" << c.Window.y << " pixel " << c.Pixel.x << "," << c.Pixel.y);
        std::vector<glm::vec4> texels(static_cast<size_t>(c.Window.x) * c.Window.y, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        // Rows are stored one after another: pixel (64, 32) of a window 256 wide is texel 32 x 256
        // + 64 = 8256.
        texels[static_cast<size_t>(c.Pixel.y) * c.Window.x + c.Pixel.x] = glm::vec4(16.0f, 16.0f, 16.0f, 1.0f);
        const FloatImage bright(c.Window, texels);
        const glm::ivec2 bloomSize = c.Window / 2;
        Vantor::TileMask mask(64, c.Window);

        // Halving, then the two blur directions between two half-size images, then the glow; over
        // the tiles or over everything.
        const auto bloom = [&](bool overTiles) {
            const FloatImage halved(bloomSize);
            const FloatImage horizontallyBlurred(bloomSize);
            const FloatImage glow(c.Window);
            halved.Target();
            downsample.Use();
            downsample.SetInt("image", 0);
            mask.SetUniforms(downsample);
            // The halving draw does the marking, so this must come before it. Both variants run
            // this step alike; they part at the blur.
            mask.BeginMarking(0);
            // Selects the unit and texture after the mask's calls, so the draw doesn't depend on
            // what those leave active.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, bright.Texture);
            drawQuad();
            const Vantor::Shader& blur = overTiles ? blurOverTiles : blurOverEverything;
            // The horizontal pass reads halved and writes horizontallyBlurred, and the vertical
            // pass goes back the other way. No pass reads the image it writes, and the finished
            // blur ends up in halved, where the glow picks it up.
            for (const bool horizontal : {true, false}) {
                (horizontal ? horizontallyBlurred : halved).Target();
                blur.Use();
                blur.SetInt("image", 0);
                blur.SetBool("horizontal", horizontal);
                glBindTexture(GL_TEXTURE_2D, (horizontal ? halved : horizontallyBlurred).Texture);
                overTiles ? mask.DrawMarkedTiles(blur, 1, Margin) : drawQuad();
            }
            glow.Target();
            const Vantor::Shader& stretch = overTiles ? glowOverTiles : glowOverEverything;
            stretch.Use();
            stretch.SetInt("image", 0);
            glBindTexture(GL_TEXTURE_2D, halved.Texture);
            overTiles ? mask.DrawMarkedTiles(stretch, 1, Margin) : drawQuad();
            // Copies the texels out before the three images are destroyed at the end of the
            // lambda.
            return glow.Read();
        };
        const std::vector<glm::vec4> tiled = bloom(true);
        const std::vector<glm::vec4> whole = bloom(false);
        int glowing = 0;
        int wrong = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            glowing += whole[i].r > 0.0f;
            // Red stands for all channels because the bright pixel is grey. The error may be a
            // thousandth of the true value; the small constant added keeps the limit above zero
            // where the whole-window glow is black.
            wrong += std::abs(tiled[i].r - whole[i].r) > 1e-3f * whole[i].r + 1e-6f;
        }
        // Guards against an empty success: two black images would agree everywhere.
        EXPECT_GT(glowing, 100);
        EXPECT_EQ(wrong, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

} // namespace
