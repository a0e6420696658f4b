#pragma once

#include "Core/Events/Event.h"
#include "Core/Timestep.h"

#include <string>

namespace Vantor {

// A slice of the application that receives every simulation step, every frame
// and every event.
class Layer {
public:
    explicit Layer(const std::string& name = "Layer") : DebugName(name) {}
    virtual ~Layer() = default;

    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    virtual void OnAttach() {}
    virtual void OnDetach() {}
    // One simulation step of fixed length: everything that must play the same
    // at any frame rate (movement, rules) happens here.
    virtual void OnFixedUpdate(Timestep) {}
    // Once per frame, after the frame's steps, with the frame's wall time:
    // looking around and drawing.
    virtual void OnUpdate(Timestep) {}
    virtual void OnEvent(Event&) {}

    const std::string& GetName() const { return DebugName; }

protected:
    std::string DebugName;
};

} // namespace Vantor
