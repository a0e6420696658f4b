/*
 * Turns two source files into a linked GPU program and sets its uniforms by name. The constructor
 * does all the building: ReadSources fetches the text, CompileStage runs for the vertex and then
 * the fragment stage, and the link joins them. A failure at any stage deletes the GL objects made
 * so far, logs the driver's text and leaves ProgramID at 0, the value the destructor and the
 * setters test. Construction, use and destruction all need a current GL context.
 */
#include "Renderer/Shader.h"

#include "Core/Log.h"
#include "Renderer/LoadError.h"

#include <glad/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Vantor {

// Reads one source file whole. Returns why it cannot be read, or nothing when `source` holds it.
static std::string ReadSourceFile(const char* path, std::string& source)
{
    // The error_code overload does not throw. For a missing path it returns false, and the open
    // below then supplies the reason.
    std::error_code ignored;
    // Some platforms let a directory be opened like a file and fail only on reading, so it is
    // ruled out first.
    if (std::filesystem::is_directory(path, ignored))
        return "is a directory";
    std::ifstream file(path, std::ios::binary);
    // errno has to be read straight after the failed open, before another call can change it.
    if (!file)
        return std::strerror(errno);
    std::stringstream content;
    content << file.rdbuf();
    if (file.bad())
        return "cannot be read";
    // An empty file counts as read: the source is empty and no problem is returned.
    source = content.str();
    return {};
}

// Reads both files, or neither: a failure on either leaves both sources empty. One line names
// every file that could not be read.
static bool ReadSources(const char* vertexPath, const char* fragmentPath, std::string& vertexSource,
                        std::string& fragmentSource)
{
    std::string vertex;
    std::string fragment;
    std::string unreadable;
    if (const std::string problem = ReadSourceFile(vertexPath, vertex); !problem.empty())
        unreadable += FileTag(vertexPath, problem);
    // Tried even when the vertex file failed, so that one message can name both files.
    if (const std::string problem = ReadSourceFile(fragmentPath, fragment); !problem.empty())
        unreadable += FileTag(fragmentPath, problem);
    if (!unreadable.empty()) {
        PrintLoadError("ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ" + unreadable);
        return false;
    }
    // The caller's strings are written only here, once both reads have succeeded.
    vertexSource = std::move(vertex);
    fragmentSource = std::move(fragment);
    return true;
}

// The driver's log of a shader or program object, read with the matching
// pair of query functions.
static std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getLog)
{
    // The length includes the terminating null and is 0 when there is no log; the buffer then
    // still holds one null, which makes the result an empty string.
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, buffer.data());
    // Converting from a char pointer stops at the first null, so the terminator does not end up in
    // the string.
    return buffer.data();
}

// Compiles the source into the shader object; on failure returns the driver's log.
static bool CompileStage(GLuint shader, const std::string& source, std::string& log)
{
    // A null length array tells GL that the text is null-terminated. GL copies it during
    // glShaderSource, so the pointer need not live longer.
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint success = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &success);
    if (success)
        return true;
    log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    return false;
}

// The driver's text as it stands, then which files it was about, unless they could not even be
// read (that has been said already).
static void LogBuildError(const std::string& driverLog, bool sourcesRead, const std::string& failure)
{
    Log::GetCoreLogger()->error("{0}", driverLog);
    if (sourcesRead)
        LogLoadError(failure);
}

Shader::Shader(const char* vertexPath, const char* fragmentPath)
{
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    std::string vertexSource;
    std::string fragmentSource;
    // A failed read does not stop the build: the stages are still compiled, from empty sources.
    // The flag only keeps LogBuildError from naming the files a second time.
    const bool sourcesRead = ReadSources(vertexPath, fragmentPath, vertexSource, fragmentSource);

    std::string log;
    if (!CompileStage(vertex, vertexSource, log)) {
        glDeleteShader(vertex);
        LogBuildError(log, sourcesRead, "Vertex shader failed to compile" + FileTag(vertexPath));
        return;
    }
    // Created only after the vertex stage has compiled, so the earlier exit has a single object to
    // delete.
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    if (!CompileStage(fragment, fragmentSource, log)) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        LogBuildError(log, sourcesRead, "Fragment shader failed to compile" + FileTag(fragmentPath));
        return;
    }

    ProgramID = glCreateProgram();
    glAttachShader(ProgramID, vertex);
    glAttachShader(ProgramID, fragment);
    glLinkProgram(ProgramID);
    GLint success = 0;
    glGetProgramiv(ProgramID, GL_LINK_STATUS, &success);
    if (!success) {
        // The log must be fetched before the program is deleted, as it goes with it.
        log = InfoLog(ProgramID, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(ProgramID);
        // Back to 0, or the destructor would delete the name again and the setters would use a
        // dead program.
        ProgramID = 0;
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        LogBuildError(log, sourcesRead,
                      "Shader program failed to link" + FileTag(std::string(vertexPath) + ", " + fragmentPath));
        return;
    }
    // The program keeps its code; the stage objects are of no further use.
    glDetachShader(ProgramID, vertex);
    glDetachShader(ProgramID, fragment);
    // Deleting a shader that is still attached only marks it for deletion; after the detach it can
    // go at once.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

Shader::~Shader()
{
    if (ProgramID != 0)
        glDeleteProgram(ProgramID);
}

void Shader::Use() const
{
    glUseProgram(ProgramID);
}

// GLSL booleans are set through the integer call. As in the other setters, a name the program does
// not have gives location -1, which GL ignores without an error.
void Shader::SetBool(const std::string& name, bool value) const
{
    if (ProgramID != 0)
        glUniform1i(glGetUniformLocation(ProgramID, name.c_str()), value ? 1 : 0);
}

// Also the setter for samplers, whose value is a texture unit number and which accept only the
// integer call.
void Shader::SetInt(const std::string& name, int value) const
{
    if (ProgramID != 0)
        glUniform1i(glGetUniformLocation(ProgramID, name.c_str()), value);
}

void Shader::SetFloat(const std::string& name, float value) const
{
    if (ProgramID != 0)
        glUniform1f(glGetUniformLocation(ProgramID, name.c_str()), value);
}

void Shader::SetIVec2(const std::string& name, const glm::ivec2& value) const
{
    if (ProgramID != 0)
        glUniform2iv(glGetUniformLocation(ProgramID, name.c_str()), 1, glm::value_ptr(value));
}

void Shader::SetVec2(const std::string& name, const glm::vec2& value) const
{
    if (ProgramID != 0)
        glUniform2fv(glGetUniformLocation(ProgramID, name.c_str()), 1, glm::value_ptr(value));
}

void Shader::SetVec3(const std::string& name, const glm::vec3& value) const
{
    if (ProgramID != 0)
        glUniform3fv(glGetUniformLocation(ProgramID, name.c_str()), 1, glm::value_ptr(value));
}

void Shader::SetVec3(const std::string& name, float x, float y, float z) const
{
    if (ProgramID != 0)
        glUniform3f(glGetUniformLocation(ProgramID, name.c_str()), x, y, z);
}

void Shader::SetMat4(const std::string& name, const glm::mat4& value) const
{
    // GL_FALSE means no transpose: glm stores matrices column by column, as GL expects.
    if (ProgramID != 0)
        glUniformMatrix4fv(glGetUniformLocation(ProgramID, name.c_str()), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace Vantor
