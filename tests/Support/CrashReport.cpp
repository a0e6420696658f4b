// A test process killed by a signal says where it was: the signal, the thread and its call chain go
// to the error output before the signal takes its course, so that a crash seen once, in a suite run
// under load, can still be traced afterwards. glibc's abort on a damaged heap is one such signal.
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <initializer_list>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Only async-signal-safe calls from here on: the heap may be what failed.
void Write(const char* text)
{
    const ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

void WriteNumber(long value)
{
    char digits[24];
    char* at = digits + sizeof(digits);
    *--at = '\0';
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    Write(at);
}

void ReportSignal(int signal)
{
    char thread[17] = {};
    prctl(PR_GET_NAME, thread);
    Write("\n*** signal ");
    WriteNumber(signal);
    Write(" (SIG");
    Write(sigabbrev_np(signal));
    Write(") in thread ");
    WriteNumber(gettid());
    Write(" \"");
    Write(thread);
    Write("\":\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    // SA_RESETHAND has put back the default action, which the signal, raised again, now takes.
    raise(signal);
}

const bool Installed = [] {
    // The first backtrace loads the unwinder, which allocates: done now, while the heap is sound.
    void* frame[1];
    backtrace(frame, 1);
    struct sigaction action {};
    action.sa_handler = ReportSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGABRT, &action, nullptr);
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the faults are its own to report.
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        sigaction(signal, &action, nullptr);
#endif
    return true;
}();

} // namespace
