#include "Core/LayerStack.h"

namespace Vantor {

LayerStack::~LayerStack()
{
    // Bottom first, while the window and its GL context still exist.
    for (Entry& layer : Entries)
        layer.reset();
}

void LayerStack::PushLayer(Entry layer)
{
    Entries.insert(Entries.begin() + InsertIndex, std::move(layer));
    ++InsertIndex;
}

} // namespace Vantor
