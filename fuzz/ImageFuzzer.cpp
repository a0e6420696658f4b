// Images: a decoded image holds its whole mip chain, each level the size its dimensions give.
#include "FuzzInput.h"

#include "Renderer/Texture.h"

#include <stb_image.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The game flips every image it loads.
    stbi_set_flip_vertically_on_load(1);
    return 0;
}

// A texture no larger than this either way: larger ones are legal but only cost the fuzzer memory.
constexpr int MaxSize = 2048;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Vantor::TextureImage image = Vantor::DecodeTexture(WriteInputFile(data, size, "image.png").c_str(), MaxSize);
    if (!image.IsDecoded()) {
        FUZZ_CHECK(image.Texels.empty(), "no texels for an image not decoded");
        return 0;
    }
    FUZZ_CHECK(image.Width >= 1 && image.Width <= MaxSize && image.Height >= 1 && image.Height <= MaxSize,
               "a size within the limit");
    FUZZ_CHECK(image.Channels >= 1 && image.Channels <= 4, "one to four channels");
    size_t expected = 0;
    for (size_t w = image.Width, h = image.Height;; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1) {
        expected += w * h * image.TexelBytes;
        if (w == 1 && h == 1)
            break;
    }
    FUZZ_CHECK(image.Texels.size() == expected, "every level of the mip chain");
    return 0;
}
