#pragma once

#include "Renderer/Mesh.h"

#include <string>
#include <vector>

namespace Vantor {

class Shader;

// A model file read into memory: the vertices and indices of its meshes, flattened in node
// order, and the texture files their materials name (with no texture names yet). Importing
// needs no OpenGL context, so models can be imported on any thread while the context is busy.
struct ModelData {
    struct MeshData {
        std::vector<Vertex> Vertices;
        std::vector<uint32_t> Indices;
        std::vector<MeshTexture> Textures; // type and path only
    };

    bool Imported = false;
    std::vector<MeshData> Meshes;
    std::string Directory; // the file's directory
    std::string Error;     // the failure line, naming the file, when the file was not imported
};

// Imports a model file with triangulation, smooth normals, flipped texture coordinates and
// tangent space, keeping only its triangles (points and lines are dropped). A file that cannot
// be imported, holds no triangle, or has vertices whose positions, normals or tangents are not
// finite numbers is not imported. Prints nothing; a failure is kept in the result's Error.
ModelData ImportModel(const std::string& path);

// A static set of meshes on the GPU, imported from a model file.
// A file that is not imported leaves an empty model that draws nothing, after one line on
// standard output that names the file.
class Model {
public:
    // Imports the file and uploads it: Model(ImportModel(path)).
    explicit Model(const std::string& path);
    // Uploads imported data and loads the textures its materials name, each file once. An import
    // failure is reported here.
    explicit Model(ModelData data);

    void Draw(const Shader& shader) const;

    const std::vector<Mesh>& GetMeshes() const { return Meshes; }
    const std::vector<MeshTexture>& GetLoadedTextures() const { return TexturesLoaded; }
    const std::string& GetDirectory() const { return Directory; }

private:
    std::vector<MeshTexture> LoadMaterialTextures(const std::vector<MeshTexture>& named);

    std::vector<MeshTexture> TexturesLoaded; // every texture this model loaded, so each file loads once
    std::vector<Mesh> Meshes;
    std::string Directory;
};

} // namespace Vantor
