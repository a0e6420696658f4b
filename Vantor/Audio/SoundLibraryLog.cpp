#include "Audio/SoundLibraryLog.h"

#include <dlfcn.h>

#include <cstdlib>

namespace Vantor {

namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft opens ALSA itself, at run time, and only where it is installed; this does the same.
// The library stays loaded, so OpenAL Soft gets the very instance whose handler is set here.
void QuietAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(IgnoreAlsaError);
}

} // namespace

void QuietSoundLibraryLogs()
{
    // Set by someone looking into the sound, or by an earlier call: nothing to do either way.
    if (std::getenv("ALSOFT_LOGLEVEL"))
        return;
    // OpenAL Soft reads its log level once, at its first call.
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    QuietAlsa();
}

} // namespace Vantor
