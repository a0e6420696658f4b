#pragma once

#include <spdlog/spdlog.h>

#include <memory>

namespace Vantor {

// The two named loggers: "Vantor" for engine code, "Game" for game code.
// Both write coloured lines to standard output at every level.
class Log {
public:
    static void Init();

    static std::shared_ptr<spdlog::logger>& GetCoreLogger() { return CoreLogger; }
    static std::shared_ptr<spdlog::logger>& GetClientLogger() { return ClientLogger; }

private:
    static std::shared_ptr<spdlog::logger> CoreLogger;
    static std::shared_ptr<spdlog::logger> ClientLogger;
};

} // namespace Vantor
