#pragma once

#include "Renderer/Mesh.h"

#include <string>
#include <vector>

struct aiMaterial;
struct aiMesh;
struct aiNode;
struct aiScene;

namespace Vantor {

class Shader;

// A static set of meshes imported from a model file, flattened in node order.
// A file that cannot be imported, holds no mesh, or has vertices whose positions
// or normals are not finite numbers leaves an empty model that draws nothing,
// after one line on standard output that names the file.
class Model {
public:
    explicit Model(const std::string& path);

    void Draw(const Shader& shader) const;

    const std::vector<Mesh>& GetMeshes() const { return Meshes; }
    const std::vector<MeshTexture>& GetLoadedTextures() const { return TexturesLoaded; }
    const std::string& GetDirectory() const { return Directory; }

private:
    void LoadModel(const std::string& path);
    void ProcessNode(const aiNode* node, const aiScene* scene);
    Mesh ProcessMesh(const aiMesh* mesh, const aiScene* scene);
    std::vector<MeshTexture> LoadMaterialTextures(const aiMaterial* material, int type, const std::string& typeName);

    std::vector<MeshTexture> TexturesLoaded; // every texture this model loaded, so each file loads once
    std::vector<Mesh> Meshes;
    std::string Directory;
};

} // namespace Vantor
