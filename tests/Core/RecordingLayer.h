#pragma once

#include "Core/Layer.h"

#include <string>
#include <vector>

// A layer that writes down what reaches it into a journal shared by all layers
// of a test, and marks events handled on request.
class RecordingLayer final : public Vantor::Layer {
public:
    RecordingLayer(const std::string& name, std::vector<std::string>& journal, bool handles = false)
        : Layer(name), Journal(journal), Handles(handles)
    {
    }

    void OnFixedUpdate(Vantor::Timestep step) override
    {
        Journal.push_back(GetName() + " step " + std::to_string(step.GetMilliseconds()));
    }

    void OnUpdate(Vantor::Timestep timestep) override
    {
        Journal.push_back(GetName() + " update " + std::to_string(timestep.GetMilliseconds()));
    }

    void OnEvent(Vantor::Event& event) override
    {
        Journal.push_back(GetName() + " " + event.GetName());
        if (Handles)
            event.Handled = true;
    }

private:
    std::vector<std::string>& Journal;
    bool Handles;
};
