// Models (Wavefront OBJ, as the game's are): an imported model is whole triangles of finite
// vertices, or it is refused with its file named.
#include "FuzzInput.h"

#include "Renderer/Model.h"

#include <cmath>

namespace {

bool IsFinite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteInputFile(data, size, "model.obj");
    const Vantor::ModelData model = Vantor::ImportModel(path);
    if (!model.Imported) {
        // On failure the message must contain the very path passed in; the other fields are not
        // looked at.
        FUZZ_CHECK(model.Error.find(path) != std::string::npos, "a failure that names the file");
        return 0;
    }
    FUZZ_CHECK(!model.Meshes.empty(), "some meshes");
    for (const Vantor::ModelData::MeshData& mesh : model.Meshes) {
        // Indices are taken three to a triangle, so 7 of them would leave one over.
        FUZZ_CHECK(mesh.Indices.size() % 3 == 0, "whole triangles");
        // With 4 vertices the largest valid index is 3; in a mesh without vertices any index
        // fails.
        for (const uint32_t index : mesh.Indices)
            FUZZ_CHECK(index < mesh.Vertices.size(), "indices of the mesh's own vertices");
        for (const Vantor::Vertex& vertex : mesh.Vertices) {
            // A single NaN or infinite component fails the check, for instance a normal made by
            // normalising a zero-length vector.
            FUZZ_CHECK(IsFinite(vertex.Position) && IsFinite(vertex.Normal), "finite positions and normals");
            FUZZ_CHECK(IsFinite(vertex.Tangent) && IsFinite(vertex.Bitangent), "finite tangents");
            FUZZ_CHECK(std::isfinite(vertex.TexCoords.x) && std::isfinite(vertex.TexCoords.y),
                       "finite texture coordinates");
        }
    }
    return 0;
}
