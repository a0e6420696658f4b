#include "Renderer/Shader.h"

#include "Core/Log.h"

#include <glad/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace Vantor {

// Reads both files, or neither: a failure on either leaves both sources empty.
static bool ReadSources(const char* vertexPath, const char* fragmentPath, std::string& vertexSource,
                        std::string& fragmentSource)
{
    try {
        std::ifstream vertexFile;
        std::ifstream fragmentFile;
        vertexFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        fragmentFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        vertexFile.open(vertexPath);
        fragmentFile.open(fragmentPath);
        std::stringstream vertexStream;
        std::stringstream fragmentStream;
        vertexStream << vertexFile.rdbuf();
        fragmentStream << fragmentFile.rdbuf();
        vertexFile.close();
        fragmentFile.close();
        vertexSource = vertexStream.str();
        fragmentSource = fragmentStream.str();
        return true;
    } catch (const std::ios_base::failure&) {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ" << std::endl;
        return false;
    }
}

// The driver's log of a shader or program object, read with the matching
// pair of query functions.
static std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, buffer.data());
    return buffer.data();
}

// Compiles the source into the shader object; on failure returns the driver's log.
static bool CompileStage(GLuint shader, const std::string& source, std::string& log)
{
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

static void LogError(const std::string& text)
{
    Log::GetCoreLogger()->error("{0}", text);
}

Shader::Shader(const char* vertexPath, const char* fragmentPath)
{
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    std::string vertexSource;
    std::string fragmentSource;
    ReadSources(vertexPath, fragmentPath, vertexSource, fragmentSource);

    std::string log;
    if (!CompileStage(vertex, vertexSource, log)) {
        glDeleteShader(vertex);
        LogError(log);
        return;
    }
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    if (!CompileStage(fragment, fragmentSource, log)) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        LogError(log);
        return;
    }

    ProgramID = glCreateProgram();
    glAttachShader(ProgramID, vertex);
    glAttachShader(ProgramID, fragment);
    glLinkProgram(ProgramID);
    GLint success = 0;
    glGetProgramiv(ProgramID, GL_LINK_STATUS, &success);
    if (!success) {
        log = InfoLog(ProgramID, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(ProgramID);
        ProgramID = 0;
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        LogError(log);
        return;
    }
    // The program keeps its code; the stage objects are of no further use.
    glDetachShader(ProgramID, vertex);
    glDetachShader(ProgramID, fragment);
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

void Shader::SetBool(const std::string& name, bool value) const
{
    if (ProgramID != 0)
        glUniform1i(glGetUniformLocation(ProgramID, name.c_str()), value ? 1 : 0);
}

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
    if (ProgramID != 0)
        glUniformMatrix4fv(glGetUniformLocation(ProgramID, name.c_str()), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace Vantor
