// The real game started with one asset file missing, damaged or of the wrong kind: the user gets
// one line that names the file and says what is wrong, and the game goes on without it.
#include "GameFixture.h"
#include "StdoutCapture.h"

#include <glad/gl.h>

#include <ostream>

namespace {

// Break turns each kind into a change on disk. An empty file has no kind of its own: it is
// Replaced with no bytes.
enum class Damage {
    Missing,   // the file is not there
    Directory, // a directory stands in its place
    Truncated, // cut off after its first 400 bytes
    Replaced,  // these bytes instead
};

// One row of the tables below. Bytes is read only for Replaced, so the other rows leave it empty.
// It is a std::string because some contents hold zero bytes, which would end a C string early.
struct BadAsset {
    const char* Name;
    const char* Path;
    Damage How;
    std::string Bytes; // what Replaced writes
    std::string Line;  // the whole line the user sees; {max} stands for the driver's texture limit
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const BadAsset& asset, std::ostream* os)
{
    *os << asset.Name;
}

// PNG stores its integers most significant byte first, whatever the machine's own order: 20000 is
// 0x4E20 and becomes 00 00 4E 20.
std::string BigEndian(uint32_t value)
{
    // Each cast keeps the low eight bits of the shifted value. The braces build a string of
    // exactly four characters, zero bytes included.
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The start of an 8-bit grey PNG of the given size: enough for its size to be read, no pixels.
std::string PngHeader(uint32_t width, uint32_t height)
{
    // The 13 is the length of the IHDR data: four bytes of width, four of height and the five that
    // follow them. Those five contain zeros, so their length is passed explicitly; the last four
    // bytes fill the place of the chunk's checksum. The whole is 33 bytes, so the chunk itself is
    // complete and only the pixel data is absent.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + "IHDR" + BigEndian(width) + BigEndian(height) +
           std::string("\x08\x00\x00\x00\x00", 5) + BigEndian(0);
}

// The length must match the literal: its second byte is zero, so without the 18 only one byte
// would remain. The tables below copy this string while they are initialised, so it has to stay
// defined above them.
const std::string Garbage("\x7f\x00\xff\x13garbage\x00\x01\x02\xfe\n\x80\x81", 18);

// These paths are handed to the asset helpers and also appear, spelled out, in the expected lines,
// so a change here must be repeated there.
const char* const FinalFragment = "assets/shader/final.frag";
const char* const Floor = "assets/textures/floor/albedo.png";
const char* const Robot = "assets/models/character/character.obj";
const char* const Font = "assets/fonts/Montserrat-Regular.ttf";

// The expected lines tell three stages apart: reading, compiling and linking. A link failure names
// both shaders of the program. UnmatchedInput compiles on its own, because a fragment input is
// matched with the vertex shader's outputs only at link time.
const BadAsset Shaders[] = {
    {"Missing", FinalFragment, Damage::Missing, "",
     "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ [assets/shader/final.frag: No such file or directory]"},
    {"Directory", FinalFragment, Damage::Directory, "",
     "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ [assets/shader/final.frag: is a directory]"},
    {"Empty", FinalFragment, Damage::Replaced, "",
     "Vantor: Fragment shader failed to compile [assets/shader/final.frag]"},
    // The cut falls in a comment: what is left compiles, but has no main to link.
    {"Truncated", FinalFragment, Damage::Truncated, "",
     "Vantor: Shader program failed to link [assets/shader/final.vert, assets/shader/final.frag]"},
    {"Garbage", FinalFragment, Damage::Replaced, Garbage,
     "Vantor: Fragment shader failed to compile [assets/shader/final.frag]"},
    {"UnmatchedInput", FinalFragment, Damage::Replaced,
     "#version 430 core\nin vec4 missing;\nout vec4 colour;\nvoid main() { colour = missing; }\n",
     "Vantor: Shader program failed to link [assets/shader/final.vert, assets/shader/final.frag]"},
};

// The reason in brackets shows which check refused the file. The oversized images carry no pixels,
// so their size has to be reported from the header alone. Both cases presume a driver limit below
// the larger side, 20000 and 40000; with a limit of 16384 both are refused.
const BadAsset Textures[] = {
    {"Missing", Floor, Damage::Missing, "", "Texture failed to load at path: assets/textures/floor/albedo.png"},
    {"Directory", Floor, Damage::Directory, "", "Texture failed to load at path: assets/textures/floor/albedo.png"},
    {"Truncated", Floor, Damage::Truncated, "",
     "Texture failed to load at path: assets/textures/floor/albedo.png [cut short: a chunk runs past the end of the file]"},
    // A chunk that claims 2 GiB: the decoder would set that much aside before finding it is not there.
    {"AChunkLongerThanTheFile", Floor, Damage::Replaced,
     PngHeader(4, 4) + std::string("\x7f\xff\xff\xf0IDAT", 8) + std::string(64, '\0'),
     "Texture failed to load at path: assets/textures/floor/albedo.png [cut short: a chunk runs past the end of the file]"},
    {"Garbage", Floor, Damage::Replaced, Garbage,
     "Texture failed to load at path: assets/textures/floor/albedo.png [not a PNG image]"},
    {"LargerThanTheDriverAllows", Floor, Damage::Replaced, PngHeader(20000, 20000),
     "Texture failed to load at path: assets/textures/floor/albedo.png "
     "[20000 x 20000 pixels, larger than the {max} the graphics driver allows]"},
    {"WiderThanTheDriverAllows", Floor, Damage::Replaced, PngHeader(40000, 1),
     "Texture failed to load at path: assets/textures/floor/albedo.png "
     "[40000 x 1 pixels, larger than the {max} the graphics driver allows]"},
    // Images of other formats never reach the decoder, whose PNM reader takes this header with no
    // sizes in it for an image of 0 x 0 pixels, and a long number in one overflows an int.
    {"NoPixelsInAnotherFormat", Floor, Damage::Replaced, std::string("P5$!\0", 5),
     "Texture failed to load at path: assets/textures/floor/albedo.png [not a PNG image]"},
    {"ANumberTooLongInAnotherFormat", Floor, Damage::Replaced, "P66" + std::string(120, '1'),
     "Texture failed to load at path: assets/textures/floor/albedo.png [not a PNG image]"},
};

// Lines starting with ERROR::ASSIMP carry the importer's own message, the others a reason for
// rejecting the model. OBJ faces count vertices from 1 but the messages count from 0: the nan in
// the second v line is reported as vertex 1. In NanNormal all three corners share the bad normal,
// and the first, vertex 0, is the one named.
const BadAsset Models[] = {
    {"Missing", Robot, Damage::Missing, "",
     "ERROR::ASSIMP:: Unable to open file \"assets/models/character/character.obj\". "
     "[assets/models/character/character.obj]"},
    {"Directory", Robot, Damage::Directory, "",
     "ERROR::MODEL:: Model rejected [assets/models/character/character.obj: is a directory]"},
    {"Empty", Robot, Damage::Replaced, "",
     "ERROR::ASSIMP:: OBJ-file is too small. [assets/models/character/character.obj]"},
    {"Truncated", Robot, Damage::Truncated, "",
     "ERROR::MODEL:: Model rejected [assets/models/character/character.obj: it holds no meshes]"},
    {"Garbage", Robot, Damage::Replaced, Garbage,
     "ERROR::MODEL:: Model rejected [assets/models/character/character.obj: it holds no meshes]"},
    {"FiveComponentTexCoord", Robot, Damage::Replaced, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0 0 0 0\nf 1/1 2/1 3/1\n",
     "ERROR::ASSIMP:: OBJ: Invalid number of components [assets/models/character/character.obj]"},
    {"FaceBeyondTheVertices", Robot, Damage::Replaced, "v 0 0 0\nv 1 0 0\nf 1 2 3\n",
     "ERROR::ASSIMP:: OBJ: vertex index out of range [assets/models/character/character.obj]"},
    {"NanPosition", Robot, Damage::Replaced, "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n",
     "ERROR::MODEL:: Model rejected [assets/models/character/character.obj: "
     "vertex 1 of mesh 0 has a position that is not a finite number]"},
    {"InfinitePosition", Robot, Damage::Replaced, "v 0 0 0\nv 1 0 0\nv 0 -inf 0\nf 1 2 3\n",
     "ERROR::MODEL:: Model rejected [assets/models/character/character.obj: "
     "vertex 2 of mesh 0 has a position that is not a finite number]"},
    {"NanNormal", Robot, Damage::Replaced, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn nan 0 1\nf 1//1 2//1 3//1\n",
     "ERROR::MODEL:: Model rejected [assets/models/character/character.obj: "
     "vertex 0 of mesh 0 has a normal that is not a finite number]"},
};

// Only the missing file gives error 0x01. The other four share 0x02, so their lines are identical
// and only the case name tells them apart.
const BadAsset Fonts[] = {
    {"Missing", Font, Damage::Missing, "",
     "ERROR::FREETYPE: Failed to load font "
     "[assets/fonts/Montserrat-Regular.ttf: FreeType error 0x01, cannot open resource]"},
    {"Directory", Font, Damage::Directory, "",
     "ERROR::FREETYPE: Failed to load font "
     "[assets/fonts/Montserrat-Regular.ttf: FreeType error 0x02, unknown file format]"},
    {"Empty", Font, Damage::Replaced, "",
     "ERROR::FREETYPE: Failed to load font "
     "[assets/fonts/Montserrat-Regular.ttf: FreeType error 0x02, unknown file format]"},
    {"Truncated", Font, Damage::Truncated, "",
     "ERROR::FREETYPE: Failed to load font "
     "[assets/fonts/Montserrat-Regular.ttf: FreeType error 0x02, unknown file format]"},
    {"Garbage", Font, Damage::Replaced, Garbage,
     "ERROR::FREETYPE: Failed to load font "
     "[assets/fonts/Montserrat-Regular.ttf: FreeType error 0x02, unknown file format]"},
};

// GameTest already brings the GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second ::testing::Test base.
class BadAssetTest : public GameTest, public ::testing::WithParamInterface<BadAsset> {
protected:
    // Has to run between PrepareRun and StartGame, so that the damage is in place before the game
    // starts.
    void Break(const BadAsset& asset)
    {
        switch (asset.How) {
        case Damage::Missing: RemoveAsset(asset.Path); break;
        case Damage::Directory:
            // A directory cannot be created under a name that a file still holds, so the file goes
            // first.
            RemoveAsset(asset.Path);
            std::filesystem::create_directory(RunPath(asset.Path));
            break;
        // substr stops at the end of the string, so an asset of 400 bytes or fewer would come
        // through whole.
        case Damage::Truncated: ReplaceAsset(asset.Path, ReadBuildAsset(asset.Path).substr(0, 400)); break;
        case Damage::Replaced: ReplaceAsset(asset.Path, asset.Bytes); break;
        }
    }
};

// Needs a current OpenGL context, so the test calls it only after StartGame. The line is taken by
// value, which leaves the table's row unchanged.
std::string WithDriverLimit(std::string line)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Replaces the five characters of the first {max}; a line without one is returned as it is.
    if (const size_t at = line.find("{max}"); at != std::string::npos)
        line.replace(at, 5, std::to_string(maxSize));
    return line;
}

TEST_P(BadAssetTest, NamesTheFileInOneLineAndPlaysOn)
{
    const BadAsset& asset = GetParam();
    PrepareRun();
    Break(asset);

    // The capture spans both the start and the frames, so a message repeated while playing is
    // counted too. It is finished before the checks, which keeps GoogleTest's own failure output
    // out of it.
    StdoutCapture capture;
    StartGame();
    RunFrames(3);
    const std::string output = capture.Finish();

    // The added newline rules out trailing text: the bare texture line of Missing would not match
    // one that goes on with a reason in brackets.
    EXPECT_EQ(CountOccurrences(output, WithDriverLimit(asset.Line) + "\n"), 1) << output;
    EXPECT_TRUE(TheGame->IsRunning());
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within one instantiation. Missing can recur because the prefixes Shader, Texture, Model and Font
// differ.
const auto CaseName = [](const auto& info) { return std::string(info.param.Name); };
INSTANTIATE_TEST_SUITE_P(Shader, BadAssetTest, ::testing::ValuesIn(Shaders), CaseName);
INSTANTIATE_TEST_SUITE_P(Texture, BadAssetTest, ::testing::ValuesIn(Textures), CaseName);
INSTANTIATE_TEST_SUITE_P(Model, BadAssetTest, ::testing::ValuesIn(Models), CaseName);
INSTANTIATE_TEST_SUITE_P(Font, BadAssetTest, ::testing::ValuesIn(Fonts), CaseName);

} // namespace
