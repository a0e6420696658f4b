/*
 * Gives the renderer tests a framebuffer of their own to draw into and read back. The constructor
 * leaves it bound with a matching viewport, and clearing and reading act on whatever framebuffer
 * is bound, so they work only while this target is the current one. OpenGL counts rows from the
 * bottom; both read methods turn that round for callers.
 */
#include "RendererTestSupport.h"

#include <glad/gl.h>

#include <algorithm>

OffscreenTarget::OffscreenTarget(int width, int height, int outputs) : Width(width), Height(height), Outputs(outputs)
{
    glGenTextures(Outputs, Colours);
    for (int i = 0; i < Outputs; ++i) {
        glBindTexture(GL_TEXTURE_2D, Colours[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    for (int i = 0; i < Outputs; ++i)
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachments[i], GL_TEXTURE_2D, Colours[i], 0);
    // A new framebuffer draws to attachment 0 only, so a second output is dropped unless it is
    // listed here.
    glDrawBuffers(Outputs, attachments);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth);
    glViewport(0, 0, width, height);
    Clear();
}

OffscreenTarget::~OffscreenTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &Framebuffer);
    glDeleteRenderbuffers(1, &Depth);
    glDeleteTextures(Outputs, Colours);
}

void OffscreenTarget::Clear(const glm::vec4& colour)
{
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<uint8_t> OffscreenTarget::ReadAll(int output) const
{
    std::vector<uint8_t> bottomUp(static_cast<size_t>(Width * Height * 4));
    // Rows are copied without padding, to match the buffer size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(output));
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(Width) * 4;
    // With Height 64, image row 0 comes from GL row 63 and image row 63 from GL row 0.
    for (int y = 0; y < Height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>((Height - 1 - y) * row), row,
                    topDown.begin() + static_cast<long>(y * row));
    return topDown;
}

glm::u8vec4 OffscreenTarget::PixelFromTop(int x, int y) const
{
    glm::u8vec4 pixel;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(x, Height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}
