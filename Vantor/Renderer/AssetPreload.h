#pragma once

#include "Core/BackgroundJobs.h"
#include "Renderer/Model.h"
#include "Renderer/Texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

// One file to read ahead: an image (decoded as DecodeTexture does, held to the size every driver
// allows) or a model (imported as ImportModel does).
struct PreloadFile {
    enum class Kind { Image, Model };
    Kind Type;
    std::string Path;
};

// Reads image and model files on background threads from construction on, in list order, so the
// work overlaps whatever the caller's thread does next: opening the window, building programs.
// The results are taken by path on the thread that owns the OpenGL context, which makes textures
// and models of them. Nothing is printed here; failures travel with the results.
class AssetPreload {
public:
    explicit AssetPreload(std::vector<PreloadFile> files);

    // The decoded image of `path`, waiting for it if needed. A path that was not listed, or was
    // taken before, is decoded on the spot, as is one larger than every driver allows, which the
    // current driver may take. Needs the OpenGL context for the driver's size limit.
    TextureImage TakeImage(const std::string& path);
    // The same for an imported model.
    ModelData TakeModel(const std::string& path);
    // Whether the listed file `path`, not yet taken, has been read, so that taking it would not
    // wait.
    bool HasRead(std::string_view path) const;

private:
    std::vector<std::function<void()>> MakeJobs();
    // The index of an untaken entry of that kind and path, marked taken, after its job ran; or -1.
    long Claim(PreloadFile::Kind type, const std::string& path);

    std::vector<PreloadFile> Files;
    std::vector<bool> Taken;
    std::vector<TextureImage> Images; // by file index; empty for models
    std::vector<ModelData> Models;    // by file index; empty for images
    BackgroundJobs Jobs;              // declared last: its workers stop before the results go
};

} // namespace Vantor
