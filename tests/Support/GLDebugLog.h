#pragma once

#include <string>
#include <vector>

// Collects the driver's debug-output messages of type error while it lives
// (the windows are created with the debug-context hint).
class GLDebugLog {
public:
    GLDebugLog();
    ~GLDebugLog();

    GLDebugLog(const GLDebugLog&) = delete;
    GLDebugLog& operator=(const GLDebugLog&) = delete;

    const std::vector<std::string>& Errors() const { return ErrorMessages; }

private:
    std::vector<std::string> ErrorMessages;
};
