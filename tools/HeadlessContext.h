#pragma once

struct GLFWwindow;

namespace AssetGen {

// An invisible window with a current OpenGL 4.3 core context and loaded
// entry points, for the preview and timing tools. Ok() is false when the
// window system or the context is not available.
class HeadlessContext {
public:
    HeadlessContext();
    ~HeadlessContext();

    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool Ok() const { return Window != nullptr; }

private:
    GLFWwindow* Window = nullptr;
};

} // namespace AssetGen
