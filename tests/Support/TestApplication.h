#pragma once

#include "Core/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A real application with its real window and OpenGL 4.3 core context, for
// tests that need GL, window events or the input singleton.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Vantor::Application& App() { return *Application; }
    Vantor::Window& Window() { return Application->GetWindow(); }

    std::unique_ptr<Vantor::Application> Application;
};

// Polls the window system (and samples the input) until `done` holds or `seconds` pass; returns
// whether `done` held.
bool PollWindowUntil(const std::function<bool()>& done, double seconds = 2.0);
