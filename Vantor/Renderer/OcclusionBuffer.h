#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Vantor {

// A coarse depth image of what solid boxes hide, kept on the CPU, so that what lies wholly behind
// them need not be drawn at all. A frame starts empty; each box known to be solid is added once it
// is drawn, nearest first, and a box is hidden when every cell it could cover already holds
// something nearer than all of it.
//
// Both halves err towards drawing. An occluder fills only the cells it covers wholly, each with the
// farthest depth it has over that cell; a tested box counts every cell its corners' bounds touch,
// at the depth of its nearest corner. So a box found hidden cannot have shown a single pixel, while
// a box found visible may still be hidden, which costs a draw but never loses one. Depths are
// distances along the view direction (clip w), which grow along every ray from the eye.
class OcclusionBuffer {
public:
    // `cells` columns and rows over the whole view.
    explicit OcclusionBuffer(glm::ivec2 cells);

    void Resize(glm::ivec2 cells);
    // Empties the image for a frame seen through `projectionView` (projection times view).
    void Begin(const glm::mat4& projectionView);
    // The box of `halfExtents` about the origin of `model` is solid: its faces towards the eye are
    // drawn in. A face that reaches past the near or the far plane is left out, since the part of
    // it that is clipped hides nothing.
    void AddOccluder(const glm::mat4& model, const glm::vec3& halfExtents);
    // Whether the box lies wholly behind what has been added, or wholly outside the view. A box that
    // reaches to the eye's plane or behind it is never hidden.
    bool IsHidden(const glm::mat4& model, const glm::vec3& halfExtents) const;

    const glm::ivec2& GetSize() const { return Size; }
    // The depth beyond which everything in a cell is hidden; infinite where nothing was added.
    float DepthAt(int column, int row) const { return Depth[static_cast<size_t>(row * Size.x + column)]; }

private:
    struct Corner {
        glm::dvec2 Cell; // position in cells, rows counted up from the bottom
        double InverseDepth;
    };
    // Where a point in front of the eye lies in the image.
    glm::dvec2 ToCells(const glm::vec4& clip) const;
    void FillFace(const Corner (&face)[4]);

    glm::ivec2 Size;
    std::vector<float> Depth;
    glm::mat4 ProjectionView{1.0f};
};

} // namespace Vantor
