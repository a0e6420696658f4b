// The generated images have the channels the shaders read and real content.
#include "GameAssets.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <memory>

namespace {

// A decoded image that owns its pixels and frees them with stb_image's own function. After a
// failed load Pixels is null, so a test has to check it before calling At, Mean or Deviation.
struct Image {
    int Width = 0;
    int Height = 0;
    int Channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> Pixels{nullptr, stbi_image_free};

    // The final 0 keeps the channel count stored in the file, which the tests compare with the
    // expected one.
    explicit Image(const char* path) { Pixels.reset(stbi_load(path, &Width, &Height, &Channels, 0)); }
    // Channels are interleaved and rows follow each other: in an image 64 wide with 3 channels,
    // At(2, 1, 1) is byte (64 + 2) x 3 + 1 = 199.
    unsigned char At(int x, int y, int c) const { return Pixels.get()[(static_cast<size_t>(y) * Width + x) * Channels + c]; }

    double Mean(int c) const
    {
        double sum = 0.0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                sum += At(x, y, c);
        return sum / (static_cast<double>(Width) * Height);
    }
    // Standard deviation in steps of 0 to 255, taken in two passes: the mean first, then the
    // squared distances from it.
    double Deviation(int c) const
    {
        const double mean = Mean(c);
        double sum = 0.0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                sum += (At(x, y, c) - mean) * (At(x, y, c) - mean);
        return std::sqrt(sum / (static_cast<double>(Width) * Height));
    }
};

TEST(Textures, HaveTheirChannelCountsAndAreNotFlatFills)
{
    for (const auto& texture : GameAssets::Textures) {
        SCOPED_TRACE(texture.Path);
        const Image image(texture.Path);
        ASSERT_TRUE(image.Pixels) << stbi_failure_reason();
        EXPECT_EQ(image.Channels, texture.Channels);
        EXPECT_GE(image.Width, 64);
        // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299
        // is 296.
        EXPECT_EQ(image.Width & (image.Width - 1), 0) << "power of two, for clean mipmaps";
        // The most varied channel decides, so a constant alpha doesn't fail an image.
        double deviation = 0.0;
        for (int c = 0; c < image.Channels; ++c)
            deviation = std::max(deviation, image.Deviation(c));
        EXPECT_GT(deviation, 4.0);
    }
}

TEST(Textures, NormalMapsPointMostlyOutOfTheSurface)
{
    for (const char* path : {"assets/textures/chipped-paint/normal.png", "assets/textures/robot1/normal.png"}) {
        const Image image(path);
        ASSERT_TRUE(image.Pixels) << path;
        // 127.5 is the middle of the byte range and stands for no tilt, so slopes must cancel out
        // on average. A blue mean of 235 unpacks to about 0.84.
        EXPECT_NEAR(image.Mean(0), 127.5, 6.0) << path;
        EXPECT_NEAR(image.Mean(1), 127.5, 6.0) << path;
        EXPECT_GT(image.Mean(2), 235.0) << path;
    }
}

TEST(Textures, ChippedPaintShowsMetalWhereThePaintIsGone)
{
    const Image metallic("assets/textures/chipped-paint/metallic.png");
    const Image albedo("assets/textures/chipped-paint/albedo_blue.png");
    ASSERT_TRUE(metallic.Pixels && albedo.Pixels);
    int bare = 0;
    int paintedBlue = 0;
    // The metallic map's size drives both lookups, so the albedo must be just as large.
    for (int y = 0; y < metallic.Height; ++y) {
        for (int x = 0; x < metallic.Width; ++x) {
            // The bytes are promoted to int, so adding 40 can't wrap around.
            const bool blue = albedo.At(x, y, 2) > albedo.At(x, y, 0) + 40;
            if (metallic.At(x, y, 0) > 200) {
                ++bare;
                EXPECT_FALSE(blue) << x << "," << y;
            }
            paintedBlue += blue;
        }
    }
    const int texels = metallic.Width * metallic.Height;
    EXPECT_GT(bare, texels / 200);         // some chips reach bare steel
    // Multiplies before dividing to keep precision: 65536 texels need more than 39321 blue ones.
    EXPECT_GT(paintedBlue, texels * 6 / 10);   // but most of it is still painted
}

TEST(Textures, ParticleSpriteFadesToTransparentEdges)
{
    const Image sprite("assets/textures/box_particle.png");
    ASSERT_TRUE(sprite.Pixels);
    // Fatal, because with fewer channels index 3 would read a neighbouring texel.
    ASSERT_EQ(sprite.Channels, 4);
    EXPECT_EQ(sprite.At(0, 0, 3), 0);
    EXPECT_EQ(sprite.At(sprite.Width - 1, sprite.Height - 1, 3), 0);
    EXPECT_EQ(sprite.At(sprite.Width / 2, sprite.Height / 2, 3), 255);
}

} // namespace
