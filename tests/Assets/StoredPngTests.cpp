// The generator's images are PNGs that any decoder reads, stored without compression so that the
// game decodes them at the speed of copying memory.
#include "GameAssets.h"
#include "StoredPng.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>

namespace {

TEST(StoredPng, DecodesToTheTexelsItWasGivenForEveryChannelCount)
{
    const TempDir files;
    // 300 x 70 texels of four bytes span several stored blocks of at most 65535 bytes.
    const int width = 300;
    const int height = 70;
    for (int channels = 1; channels <= 4; ++channels) {
        SCOPED_TRACE(channels);
        std::vector<uint8_t> texels(static_cast<size_t>(width * height * channels));
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<uint8_t>(i * 131 + i / 977);
        const std::string path = (files.Path() / ("image" + std::to_string(channels) + ".png")).string();
        AssetGen::WriteStoredPng(path, width, height, channels, texels);

        int decodedWidth = 0;
        int decodedHeight = 0;
        int decodedChannels = 0;
        const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
            stbi_load(path.c_str(), &decodedWidth, &decodedHeight, &decodedChannels, 0), stbi_image_free);
        ASSERT_TRUE(decoded) << stbi_failure_reason();
        EXPECT_EQ(decodedWidth, width);
        EXPECT_EQ(decodedHeight, height);
        ASSERT_EQ(decodedChannels, channels);
        EXPECT_EQ(std::vector<uint8_t>(decoded.get(), decoded.get() + texels.size()), texels);
    }
}

TEST(StoredPng, TheGamesImagesAreStoredUncompressed)
{
    for (const auto& texture : GameAssets::Textures) {
        SCOPED_TRACE(texture.Path);
        int width = 0;
        int height = 0;
        int channels = 0;
        ASSERT_TRUE(stbi_info(texture.Path, &width, &height, &channels));
        EXPECT_GE(std::filesystem::file_size(texture.Path), static_cast<uintmax_t>(width) * height * channels);
    }
}

} // namespace
