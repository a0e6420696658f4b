#include "Renderer/Model.h"

#include "Renderer/Texture.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <iostream>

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

void Model::LoadModel(const std::string& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_FlipUVs);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        std::cout << "ERROR::ASSIMP:: " << importer.GetErrorString() << std::endl;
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
