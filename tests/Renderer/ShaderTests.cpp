/*
 * Checks how a shader program is built from two files, and what remains when that fails. The
 * fixture writes a working pair of sources to a temporary directory and adds a recording sink to
 * the core logger, so a test can compare standard output, log entries and surviving GL objects.
 * The failure tests expect program ID 0, a fixed set of messages and no leftover program or shader
 * name. Each test starts its output capture before it constructs the shader, because the messages
 * come from the constructor.
 */
#include "RendererTestSupport.h"
#include "StdoutCapture.h"

#include "Core/Log.h"
#include "Renderer/Shader.h"

#include <glad/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <spdlog/sinks/base_sink.h>

#include <mutex>

using namespace Vantor;

namespace {

const char* GoodVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
uniform mat4 model;
void main() { gl_Position = model * vec4(position, 1.0); }
)";

// The output depends on all four uniforms, since a linker may remove an unused one and its value
// could then not be read back.
const char* GoodFragment = R"(#version 430 core
out vec4 FragColor;
uniform vec3 colour;
uniform float gain;
uniform int count;
uniform bool enabled;
void main() { FragColor = vec4(colour * gain, float(count) + float(enabled)); }
)";

// Records the level and text of every message of the core logger while it lives.
class LogRecorder : public spdlog::sinks::base_sink<std::mutex> {
public:
    struct Entry {
        spdlog::level::level_enum Level;
        std::string Text;
    };
    std::vector<Entry> Entries;

protected:
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        // The payload is a view that holds only during this call, so the text is copied into a
        // string of its own.
        Entries.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
    }
    void flush_() override {}
};

class ShaderTest : public RendererTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the core logger used below must exist by then.
        RendererTest::SetUp();
        Recorder = std::make_shared<LogRecorder>();
        Log::GetCoreLogger()->sinks().push_back(Recorder);
        VertexPath = Files.WriteText("good.vert", GoodVertex);
        FragmentPath = Files.WriteText("good.frag", GoodFragment);
    }

    void TearDown() override
    {
        // Taking off the last sink removes the recorder only because no test here adds another
        // sink after it.
        Log::GetCoreLogger()->sinks().pop_back();
        RendererTest::TearDown();
    }

    // Adds one for each entry whose level is exactly err; other levels, critical included, are not
    // counted.
    int ErrorCount() const
    {
        int count = 0;
        for (const auto& entry : Recorder->Entries)
            count += entry.Level == spdlog::level::err;
        return count;
    }

    // Program and shader names are handed out from small numbers up in a fresh context.
    static bool AnyProgramOrShaderObjectExists()
    {
        // Programs and shaders share one set of names, so each name is tried as both. Name 0 is
        // skipped because it is never an object.
        for (GLuint name = 1; name < 64; ++name)
            if (glIsProgram(name) || glIsShader(name))
                return true;
        return false;
    }

    TempDir Files;
    std::string VertexPath;
    std::string FragmentPath;
    std::shared_ptr<LogRecorder> Recorder;
};

TEST_F(ShaderTest, GoodPairLinksAndTakesUniformsByName)
{
    StdoutCapture capture;
    const Shader shader(VertexPath.c_str(), FragmentPath.c_str());
    // Stops the test on failure, since every query below needs a real program.
    ASSERT_NE(shader.GetProgramID(), 0u);
    GLint linked = 0;
    glGetProgramiv(shader.GetProgramID(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);

    shader.Use();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), shader.GetProgramID());

    // Sixteen different values, so a transposed or partly copied matrix cannot compare equal.
    const glm::mat4 model(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f,
                          15.0f, 16.0f);
    shader.SetMat4("model", model);
    shader.SetVec3("colour", glm::vec3(0.25f, 0.5f, 0.75f));
    shader.SetFloat("gain", 2.5f);
    shader.SetInt("count", 7);
    shader.SetBool("enabled", true);
    shader.SetFloat("absent", 1.0f); // no such uniform: silently nothing

    const GLuint program = shader.GetProgramID();
    auto location = [program](const char* name) { return glGetUniformLocation(program, name); };
    glm::mat4 readModel;
    glGetUniformfv(program, location("model"), glm::value_ptr(readModel));
    EXPECT_EQ(readModel, model);
    glm::vec3 colour;
    glGetUniformfv(program, location("colour"), glm::value_ptr(colour));
    EXPECT_EQ(colour, glm::vec3(0.25f, 0.5f, 0.75f));
    GLfloat gain = 0;
    glGetUniformfv(program, location("gain"), &gain);
    EXPECT_EQ(gain, 2.5f);
    GLint count = 0;
    glGetUniformiv(program, location("count"), &count);
    EXPECT_EQ(count, 7);
    // A bool uniform is read back as an integer, with true stored as 1.
    GLint enabled = 0;
    glGetUniformiv(program, location("enabled"), &enabled);
    EXPECT_EQ(enabled, 1);

    // The three-float overload gets new values, so the earlier vector cannot satisfy the check.
    shader.SetVec3("colour", 1.0f, 2.0f, 3.0f);
    glGetUniformfv(program, location("colour"), glm::value_ptr(colour));
    EXPECT_EQ(colour, glm::vec3(1.0f, 2.0f, 3.0f));

    // These last checks also cover the absent uniform set above: it must raise no GL error, print
    // nothing and log nothing.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(capture.Finish(), "");
    EXPECT_TRUE(Recorder->Entries.empty());
}

TEST_F(ShaderTest, UnreadableFilesPrintOneLineNamingThemAndLeaveNoProgram)
{
    const std::string missing = (Files.Path() / "missing.glsl").string();
    const std::string directory = Files.Path().string();
    const std::string missingTag = " [" + missing + ": No such file or directory]";
    const std::string directoryTag = " [" + directory + ": is a directory]";
    struct Case {
        std::string Vertex;
        std::string Fragment;
        std::string Tags; // every file that could not be read, in order
    };
    // With both files missing the expected line carries two tags one after the other, and it is
    // still a single line.
    const Case cases[] = {
        {missing, FragmentPath, missingTag},
        {VertexPath, missing, missingTag},
        {missing, missing, missingTag + missingTag},
        {VertexPath, directory, directoryTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Vertex + " + " + c.Fragment);
        // The recorder lives for the whole test, so entries of the previous case would spoil the
        // counts below.
        Recorder->Entries.clear();
        StdoutCapture capture;
        const Shader shader(c.Vertex.c_str(), c.Fragment.c_str());
        const std::string out = capture.Finish();

        // Marker, tags and line break are searched for as one string, so a missing, extra or
        // misplaced tag gives a count of 0.
        EXPECT_EQ(CountOccurrences(out, "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ" + c.Tags + "\n"), 1) << out;
        EXPECT_EQ(shader.GetProgramID(), 0u);
        // Both sources are empty, so the vertex stage fails and is the only one reported; the
        // files were named already.
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_EQ(Recorder->Entries.size(), 1u);
        // The shader object is still alive here, so the cleanup has to happen during construction
        // and cannot be left to its destructor.
        EXPECT_FALSE(AnyProgramOrShaderObjectExists());
    }
}

TEST_F(ShaderTest, FailedStageLogsTheDriverTextThenTheStageAndFileAndLeavesNothing)
{
    // Each broken source is paired with a working partner, so exactly one stage can be at fault
    // and the message must name that file.
    const std::string brokenFragment = Files.WriteText("broken.frag", "#version 430 core\nvoid main() { nonsense; }\n");
    const std::string brokenVertex = Files.WriteText("broken.vert", "#version 430 core\nvoid main() { 1 = 2; }\n");
    struct Case {
        std::string Vertex;
        std::string Fragment;
        std::string Named;
    };
    const Case cases[] = {
        {VertexPath, brokenFragment, "Fragment shader failed to compile [" + brokenFragment + "]"},
        {brokenVertex, FragmentPath, "Vertex shader failed to compile [" + brokenVertex + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Named);
        Recorder->Entries.clear();
        StdoutCapture capture;
        const Shader shader(c.Vertex.c_str(), c.Fragment.c_str());
        const std::string out = capture.Finish();

        EXPECT_EQ(shader.GetProgramID(), 0u);
        // Stops the test unless there are two entries, because both are indexed below.
        ASSERT_EQ(Recorder->Entries.size(), 2u);
        EXPECT_EQ(Recorder->Entries[0].Level, spdlog::level::err);
        // Drivers word their messages differently, so only the lower-case word "error" is required
        // of the text.
        EXPECT_NE(Recorder->Entries[0].Text.find("error"), std::string::npos) << Recorder->Entries[0].Text;
        // The text the recorder received must also reach standard output, and only once.
        EXPECT_EQ(CountOccurrences(out, Recorder->Entries[0].Text), 1) << out;
        EXPECT_EQ(Recorder->Entries[1].Level, spdlog::level::err);
        EXPECT_EQ(Recorder->Entries[1].Text, c.Named);
        EXPECT_EQ(CountOccurrences(out, "FILE_NOT_SUCCESFULLY_READ"), 0);
        EXPECT_FALSE(AnyProgramOrShaderObjectExists());
    }
}

TEST_F(ShaderTest, LinkFailureLogsTheDriverTextThenBothFilesAndDeletesTheProgram)
{
    // Each stage compiles on its own; the varyings disagree in type.
    const std::string vertex = Files.WriteText("varying.vert", R"(#version 430 core
out vec3 shade;
void main() { shade = vec3(1.0); gl_Position = vec4(0.0); }
)");
    const std::string fragment = Files.WriteText("varying.frag", R"(#version 430 core
in vec4 shade;
out vec4 FragColor;
void main() { FragColor = shade; }
)");
    // The captured text is dropped; the capture only keeps the expected messages out of the test
    // output.
    StdoutCapture capture;
    const Shader shader(vertex.c_str(), fragment.c_str());
    capture.Finish();

    EXPECT_EQ(shader.GetProgramID(), 0u);
    ASSERT_EQ(Recorder->Entries.size(), 2u);
    EXPECT_EQ(Recorder->Entries[0].Level, spdlog::level::err);
    // The wording of a link error belongs to the driver, so it only has to be there; the entry
    // after it is compared in full.
    EXPECT_FALSE(Recorder->Entries[0].Text.empty());
    EXPECT_EQ(Recorder->Entries[1].Level, spdlog::level::err);
    EXPECT_EQ(Recorder->Entries[1].Text, "Shader program failed to link [" + vertex + ", " + fragment + "]");
    EXPECT_FALSE(AnyProgramOrShaderObjectExists());
}

TEST_F(ShaderTest, FailedShaderNeverTouchesAnotherProgram)
{
    StdoutCapture capture;
    // Held by pointer, like the failed one below, so that the test can destroy the failed shader
    // while this one is still in use.
    auto good = std::make_unique<Shader>(VertexPath.c_str(), FragmentPath.c_str());
    good->Use();
    good->SetFloat("gain", 2.0f);
    auto failed = std::make_unique<Shader>("no/such.vert", "no/such.frag");
    capture.Finish();
    ASSERT_EQ(failed->GetProgramID(), 0u);
    const GLuint program = good->GetProgramID();

    // If a setter of the failed shader wrote to whichever program is current, gain would change
    // from 2 to 9.
    failed->SetFloat("gain", 9.0f); // the good program is still current
    failed->SetVec3("colour", 9.0f, 9.0f, 9.0f);
    GLfloat gain = 0;
    glGetUniformfv(program, glGetUniformLocation(program, "gain"), &gain);
    EXPECT_EQ(gain, 2.0f);

    failed->Use(); // nothing of its own to make current: no program draws
    // Starts at -1 so that a query that wrote nothing is not mistaken for the expected 0.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    // A plain glUniform call with no current program raises GL_INVALID_OPERATION, which the error
    // check at the end would catch.
    failed->SetMat4("model", glm::mat4(2.0f));
    // Destroying the failed shader must leave the other program alone, so its existence, link
    // status and gain are checked again afterwards.
    failed.reset();

    EXPECT_TRUE(glIsProgram(program));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    glGetUniformfv(program, glGetUniformLocation(program, "gain"), &gain);
    EXPECT_EQ(gain, 2.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
