#include "Renderer/Model.h"

#include "Renderer/LoadError.h"
#include "Renderer/Texture.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Vantor {

static bool IsFinite(const aiVector3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The first attribute of a vertex that is not a finite number, or null.
static const char* NonFiniteAttribute(const aiMesh& mesh, unsigned int i)
{
    if (!IsFinite(mesh.mVertices[i]))
        return "position";
    if (mesh.HasNormals() && !IsFinite(mesh.mNormals[i]))
        return "normal";
    if (mesh.HasTangentsAndBitangents() && !IsFinite(mesh.mTangents[i]))
        return "tangent";
    if (mesh.HasTangentsAndBitangents() && !IsFinite(mesh.mBitangents[i]))
        return "bitangent";
    return nullptr;
}

// What makes an imported scene unfit to draw, or nothing. A vertex whose position, normal or
// tangent space is not a finite number would tear the mesh across the screen or blacken it, so
// its model is not drawn at all.
static std::string CheckScene(const aiScene& scene)
{
    if (scene.mNumMeshes == 0)
        return "it holds no meshes";
    for (unsigned int m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
            if (const char* attribute = NonFiniteAttribute(mesh, i))
                return fmt::format("vertex {} of mesh {} has a {} that is not a finite number", i, m, attribute);
        }
    }
    return {};
}

static glm::vec3 ToVec3(const aiVector3D& v)
{
    return {v.x, v.y, v.z};
}

static ModelData::MeshData ImportMesh(const aiMesh* mesh, const aiScene* scene)
{
    ModelData::MeshData data;
    data.Vertices.resize(mesh->mNumVertices);
    const bool hasTexCoords = mesh->mTextureCoords[0] != nullptr;
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        Vertex& vertex = data.Vertices[i];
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

    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        data.Indices.insert(data.Indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    const std::pair<aiTextureType, const char*> slots[] = {
        {aiTextureType_DIFFUSE, "texture_diffuse"},
        {aiTextureType_SPECULAR, "texture_specular"},
        {aiTextureType_HEIGHT, "texture_normal"},
        {aiTextureType_AMBIENT, "texture_height"},
    };
    for (const auto& [type, typeName] : slots) {
        for (unsigned int i = 0; i < material->GetTextureCount(type); ++i) {
            aiString path;
            material->GetTexture(type, i, &path);
            data.Textures.push_back({0, typeName, path.C_Str()});
        }
    }
    return data;
}

// A node's own meshes come before its children's; node transforms are not applied.
static void ImportNode(const aiNode* node, const aiScene* scene, ModelData& model)
{
    for (unsigned int i = 0; i < node->mNumMeshes; ++i)
        model.Meshes.push_back(ImportMesh(scene->mMeshes[node->mMeshes[i]], scene));
    for (unsigned int i = 0; i < node->mNumChildren; ++i)
        ImportNode(node->mChildren[i], scene, model);
}

static bool EveryMeshHasNormals(const aiScene& scene)
{
    for (unsigned int i = 0; i < scene.mNumMeshes; ++i) {
        if (!scene.mMeshes[i]->HasNormals())
            return false;
    }
    return true;
}

ModelData ImportModel(const std::string& path)
{
    ModelData model;
    // The importer reads a directory as a file without a mesh and says nothing.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        model.Error = "ERROR::MODEL:: Model rejected" + FileTag(path, "is a directory");
        return model;
    }
    Assimp::Importer importer;
    // Only triangles are drawn: points and lines (and vertices only they use) are dropped, or their
    // indices would shift every later triangle of their mesh.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    // Smooth normals are only made for meshes that have none, but asking for them when every mesh
    // has its own makes the importer's tangent step several times slower: ask only when needed.
    const aiScene* scene = importer.ReadFile(path, 0);
    if (scene) {
        unsigned int steps =
            aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_FlipUVs;
        if (!EveryMeshHasNormals(*scene))
            steps |= aiProcess_GenSmoothNormals;
        scene = importer.ApplyPostProcessing(steps);
    }
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        model.Error = "ERROR::ASSIMP:: " + std::string(importer.GetErrorString()) + FileTag(path);
        return model;
    }
    if (const std::string problem = CheckScene(*scene); !problem.empty()) {
        model.Error = "ERROR::MODEL:: Model rejected" + FileTag(path, problem);
        return model;
    }
    model.Imported = true;
    model.Directory = path.substr(0, path.find_last_of('/'));
    ImportNode(scene->mRootNode, scene, model);
    return model;
}

Model::Model(const std::string& path) : Model(ImportModel(path))
{
}

Model::Model(ModelData data) : Directory(std::move(data.Directory))
{
    if (!data.Imported) {
        PrintLoadError(data.Error);
        return;
    }
    Meshes.reserve(data.Meshes.size());
    for (ModelData::MeshData& mesh : data.Meshes)
        Meshes.emplace_back(std::move(mesh.Vertices), std::move(mesh.Indices), LoadMaterialTextures(mesh.Textures));
}

void Model::Draw(const Shader& shader) const
{
    for (const Mesh& mesh : Meshes)
        mesh.Draw(shader);
}

// A file already loaded by this model is reused with the type of its first use.
std::vector<MeshTexture> Model::LoadMaterialTextures(const std::vector<MeshTexture>& named)
{
    std::vector<MeshTexture> textures;
    for (const MeshTexture& wanted : named) {
        const auto cached = std::find_if(TexturesLoaded.begin(), TexturesLoaded.end(),
                                         [&wanted](const MeshTexture& loaded) { return loaded.Path == wanted.Path; });
        if (cached != TexturesLoaded.end()) {
            textures.push_back(*cached);
            continue;
        }
        MeshTexture texture{TextureFromFile(wanted.Path.c_str(), Directory), wanted.Type, wanted.Path};
        textures.push_back(texture);
        TexturesLoaded.push_back(std::move(texture));
    }
    return textures;
}

} // namespace Vantor
