#pragma once

#include "Core/Layer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vantor {

// Owns the application's layers, bottom first. Layers are only ever added;
// each pushed layer becomes the new top.
class LayerStack {
public:
    using Entry = std::unique_ptr<Layer>;

    LayerStack() = default;
    ~LayerStack();

    LayerStack(const LayerStack&) = delete;
    LayerStack& operator=(const LayerStack&) = delete;

    void PushLayer(Entry layer);

    std::vector<Entry>::iterator begin() { return Entries.begin(); }
    std::vector<Entry>::iterator end() { return Entries.end(); }
    std::vector<Entry>::reverse_iterator rbegin() { return Entries.rbegin(); }
    std::vector<Entry>::reverse_iterator rend() { return Entries.rend(); }
    size_t Size() const { return Entries.size(); }

private:
    std::vector<Entry> Entries;
    uint32_t InsertIndex = 0;
};

} // namespace Vantor
