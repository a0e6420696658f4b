#include "Core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace Vantor {

std::shared_ptr<spdlog::logger> Log::CoreLogger;
std::shared_ptr<spdlog::logger> Log::ClientLogger;

static std::shared_ptr<spdlog::logger> CreateConsoleLogger(const char* name)
{
    // A second Init (tests do this) replaces the registered logger of that name.
    spdlog::drop(name);
    auto logger = spdlog::stdout_color_mt(name);
    logger->set_level(spdlog::level::trace);
    return logger;
}

void Log::Init()
{
    // The pattern is set first so that both loggers are created with it.
    spdlog::set_pattern("%^[%T] %n: %v%$");
    CoreLogger = CreateConsoleLogger("Vantor");
    ClientLogger = CreateConsoleLogger("Game");
}

} // namespace Vantor
