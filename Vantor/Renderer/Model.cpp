#include "Renderer/Model.h"

#include "Renderer/LoadError.h"
#include "Renderer/Texture.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Vantor {

Model::Model(const std::string& path)
{
    LoadModel(path);
}

void Model::Draw(const Shader& shader) const
{
    for (const Mesh& mesh : Meshes)
        mesh.Draw(shader);
}

static bool IsFinite(const aiVector3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What makes an imported scene unfit to draw, or nothing. A vertex whose position or normal is not
// a finite number would tear the mesh across the screen, so its model is not drawn at all.
static std::string CheckScene(const aiScene& scene)
{
    if (scene.mNumMeshes == 0)
        return "it holds no meshes";
    for (unsigned int m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
            const char* attribute = !IsFinite(mesh.mVertices[i])                    ? "position"
                                    : mesh.HasNormals() && !IsFinite(mesh.mNormals[i]) ? "normal"
                                                                                      : nullptr;
            if (attribute)
                return fmt::format("vertex {} of mesh {} has a {} that is not a finite number", i, m, attribute);
        }
    }
    return {};
}

void Model::LoadModel(const std::string& path)
{
    // The importer reads a directory as a file without a mesh and says nothing.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        PrintLoadError("ERROR::MODEL:: Model rejected" + FileTag(path, "is a directory"));
        return;
    }
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_FlipUVs);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        PrintLoadError("ERROR::ASSIMP:: " + std::string(importer.GetErrorString()) + FileTag(path));
        return;
    }
    if (const std::string problem = CheckScene(*scene); !problem.empty()) {
        PrintLoadError("ERROR::MODEL:: Model rejected" + FileTag(path, problem));
        return;
    }
    Directory = path.substr(0, path.find_last_of('/'));
    ProcessNode(scene->mRootNode, scene);
}

// A node's own meshes come before its children's; node transforms are not applied.
void Model::ProcessNode(const aiNode* node, const aiScene* scene)
{
    for (unsigned int i = 0; i < node->mNumMeshes; ++i)
        Meshes.push_back(ProcessMesh(scene->mMeshes[node->mMeshes[i]], scene));
    for (unsigned int i = 0; i < node->mNumChildren; ++i)
        ProcessNode(node->mChildren[i], scene);
}

static glm::vec3 ToVec3(const aiVector3D& v)
{
    return {v.x, v.y, v.z};
}

Mesh Model::ProcessMesh(const aiMesh* mesh, const aiScene* scene)
{
    std::vector<Vertex> vertices(mesh->mNumVertices);
    const bool hasTexCoords = mesh->mTextureCoords[0] != nullptr;
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        Vertex& vertex = vertices[i];
        vertex.Position = ToVec3(mesh->mVertices[i]);
        if (mesh->HasNormals())
            vertex.Normal = ToVec3(mesh->mNormals[i]);
        if (hasTexCoords) {
            vertex.TexCoords = {mesh->mTextureCoords[0][i].x, mesh->mTextureCoords[0][i].y};
            if (mesh->HasTangentsAndBitangents()) {
                vertex.Tangent = ToVec3(mesh->mTangents[i]);
                vertex.Bitangent = ToVec3(mesh->mBitangents[i]);
            }
        }
    }

    std::vector<uint32_t> indices;
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    std::vector<MeshTexture> textures;
    const std::pair<aiTextureType, const char*> slots[] = {
        {aiTextureType_DIFFUSE, "texture_diffuse"},
        {aiTextureType_SPECULAR, "texture_specular"},
        {aiTextureType_HEIGHT, "texture_normal"},
        {aiTextureType_AMBIENT, "texture_height"},
    };
    for (const auto& [type, typeName] : slots) {
        std::vector<MeshTexture> found = LoadMaterialTextures(material, type, typeName);
        textures.insert(textures.end(), found.begin(), found.end());
    }
    return Mesh(std::move(vertices), std::move(indices), std::move(textures));
}

// A file already loaded by this model is reused with the type of its first use.
std::vector<MeshTexture> Model::LoadMaterialTextures(const aiMaterial* material, int type, const std::string& typeName)
{
    const auto textureType = static_cast<aiTextureType>(type);
    std::vector<MeshTexture> textures;
    for (unsigned int i = 0; i < material->GetTextureCount(textureType); ++i) {
        aiString path;
        material->GetTexture(textureType, i, &path);
        const std::string file = path.C_Str();
        const auto cached = std::find_if(TexturesLoaded.begin(), TexturesLoaded.end(),
                                         [&file](const MeshTexture& loaded) { return loaded.Path == file; });
        if (cached != TexturesLoaded.end()) {
            textures.push_back(*cached);
            continue;
        }
        MeshTexture texture{TextureFromFile(file.c_str(), Directory), typeName, file};
        textures.push_back(texture);
        TexturesLoaded.push_back(std::move(texture));
    }
    return textures;
}

} // namespace Vantor
