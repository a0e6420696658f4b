#pragma once

namespace Vantor {

// Keeps the sound libraries' own diagnostics off the console: OpenAL Soft's log
// and ALSA's error lines, which a machine without a sound device fills with a
// dozen lines on every start while the engine says what matters in one. Call it
// before the first OpenAL call; later calls do nothing. Someone looking into the
// sound can have both back by setting ALSOFT_LOGLEVEL (3 tells the most).
//
// The first call sets an environment variable, which is not safe while another
// thread of the process may read the environment (the model importer does): make
// it before the process starts threads of its own.
void QuietSoundLibraryLogs();

} // namespace Vantor
