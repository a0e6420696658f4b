#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace Vantor {

// One GPU program built from a vertex and a fragment source file.
// Uniforms are looked up by name on every call; nothing is cached.
// A program that cannot be read, compiled or linked leaves the object with
// program 0: using it makes no program current and its setters do nothing.
class Shader {
public:
    Shader(const char* vertexPath, const char* fragmentPath);
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;

    // The setters act on the program that is current; call Use first.
    void SetBool(const std::string& name, bool value) const;
    void SetInt(const std::string& name, int value) const;
    void SetFloat(const std::string& name, float value) const;
    void SetIVec2(const std::string& name, const glm::ivec2& value) const;
    void SetVec2(const std::string& name, const glm::vec2& value) const;
    void SetVec3(const std::string& name, const glm::vec3& value) const;
    void SetVec3(const std::string& name, float x, float y, float z) const;
    void SetMat4(const std::string& name, const glm::mat4& value) const;

    uint32_t GetProgramID() const { return ProgramID; }

private:
    uint32_t ProgramID = 0;
};

} // namespace Vantor
