/*
 * Sets up one background job per listed file and hands each result out once, by path. A take
 * claims the matching entry, waits for its job and moves the result out; without a match the file
 * is read on the calling thread.
 */
#include "Renderer/AssetPreload.h"

namespace Vantor {

AssetPreload::AssetPreload(std::vector<PreloadFile> files)
    : Files(std::move(files)), Taken(Files.size(), false), Images(Files.size()), Models(Files.size()),
      Jobs(MakeJobs(), BackgroundJobs::SpareCores())
{
}

std::vector<std::function<void()>> AssetPreload::MakeJobs()
{
    std::vector<std::function<void()>> jobs;
    jobs.reserve(Files.size());
    for (size_t i = 0; i < Files.size(); ++i) {
        // Each job writes only slot i of a vector that keeps its size, so the jobs need no lock
        // between them. They hold `this`, so the object must stay at its address.
        if (Files[i].Type == PreloadFile::Kind::Image)
            jobs.emplace_back([this, i] { Images[i] = DecodeTexture(Files[i].Path.c_str(), GuaranteedTextureSize); });
        else
            jobs.emplace_back([this, i] { Models[i] = ImportModel(Files[i].Path); });
    }
    return jobs;
}

long AssetPreload::Claim(PreloadFile::Kind type, const std::string& path)
{
    for (size_t i = 0; i < Files.size(); ++i) {
        if (Taken[i] || Files[i].Type != type || Files[i].Path != path)
            continue;
        // Job i belongs to file i, so one index serves both. A path listed twice can be claimed
        // twice before the answer is -1.
        Taken[i] = true;
        Jobs.Wait(i);
        return static_cast<long>(i);
    }
    return -1;
}

TextureImage AssetPreload::TakeImage(const std::string& path)
{
    const long index = Claim(PreloadFile::Kind::Image, path);
    if (index < 0)
        return DecodeTexture(path.c_str(), MaxTextureSize());
    TextureImage& image = Images[static_cast<size_t>(index)];
    // Read ahead, an image was held to the size every driver allows; this one may allow more.
    if (!image.Refusal.empty())
        return DecodeTexture(path.c_str(), MaxTextureSize());
    return std::move(image);
}

bool AssetPreload::HasRead(std::string_view path) const
{
    for (size_t i = 0; i < Files.size(); ++i) {
        if (!Taken[i] && Files[i].Path == path)
            return Jobs.IsDone(i);
    }
    return false;
}

ModelData AssetPreload::TakeModel(const std::string& path)
{
    const long index = Claim(PreloadFile::Kind::Model, path);
    return index < 0 ? ImportModel(path) : std::move(Models[static_cast<size_t>(index)]);
}

} // namespace Vantor
