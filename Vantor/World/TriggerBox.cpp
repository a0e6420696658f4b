/*
 * Tests a point against the box one axis at a time; a character is reduced to its position first,
 * so its own size plays no part.
 */
#include "World/TriggerBox.h"

#include "World/Character.h"

namespace Vantor {

TriggerBox::TriggerBox(const glm::vec3& centre, float sizeX, float sizeY, float sizeZ)
    : Centre(centre), HalfExtents(sizeX * 0.5f, sizeY * 0.5f, sizeZ * 0.5f)
{
}

bool TriggerBox::Contains(const Character& character) const
{
    return Contains(character.GetPosition());
}

bool TriggerBox::Contains(const glm::vec3& point) const
{
    for (int axis = 0; axis < 3; ++axis) {
        // An x-size of 2 centred on 0 accepts 0.99 but rejects 1.
        if (point[axis] <= Centre[axis] - HalfExtents[axis] || point[axis] >= Centre[axis] + HalfExtents[axis])
            return false;
    }
    return true;
}

} // namespace Vantor
