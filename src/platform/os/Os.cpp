/*
 * Implements one set of operations twice, for Windows and for POSIX systems, around a common
 * prompt reader. Stop requests go through a pair: HoldStopRequests keeps them from ending the
 * process, and WaitForStopRequest sleeps until one has come. Where a system needs no action, the
 * function is empty or hands its argument back.
 */
#include "platform/os/Os.h"

#include <QByteArray>

#include <iostream>

#ifdef Q_OS_WIN
#include <windows.h>

#include <psapi.h>

#include <atomic>
#else
#include <algorithm>
#include <climits>
#include <csignal>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

std::string ReadLine(const std::string& prompt)
{
    // Standard error keeps the prompt out of output that is piped elsewhere.
    std::cerr << prompt << std::flush;
    std::string line;
    std::getline(std::cin, line);
    // With echo off, the user's Enter does not move the cursor, so the line break is written here.
    std::cerr << '\n';
    return line;
}

} // namespace

#ifdef Q_OS_WIN

static std::atomic_flag StopRequested;

static BOOL WINAPI NoteStopRequest(DWORD)
{
    // The flag is never cleared: a request that comes before the wait begins still ends it.
    StopRequested.test_and_set();
    StopRequested.notify_all();
    // TRUE keeps the default handler, which would end the process on Ctrl+C, from running.
    return TRUE;
}

void HoldStopRequests()
{
    SetConsoleCtrlHandler(NoteStopRequest, TRUE);
}

void WaitForStopRequest()
{
    StopRequested.wait(false);
}

std::optional<std::string> AskSecret(const std::string& prompt)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode))
        return std::nullopt;
    SetConsoleMode(input, mode & ~ENABLE_ECHO_INPUT);
    std::string secret = ReadLine(prompt);
    SetConsoleMode(input, mode);
    return secret;
}

std::string ClipboardType(const std::string&, const std::string& windowsName)
{
    return "application/x-qt-windows-mime;value=\"" + windowsName + '"';
}

void KeepFreedMemory() {}

int RaiseOpenFileLimit(int wanted)
{
    return wanted; // sockets are not counted against a limit there
}

void AllowDarkStyle()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:darkmode=2");
}

double PeakMemoryMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return double(counters.PeakWorkingSetSize) / (1024 * 1024);
}

#else

static sigset_t StopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    return stopSignals;
}

void HoldStopRequests()
{
    const sigset_t stopSignals = StopSignals();
    // Threads inherit this mask. One started earlier could still take the signal, whose default
    // action ends the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
}

void WaitForStopRequest()
{
    const sigset_t stopSignals = StopSignals();
    int received = 0;
    // Takes a pending signal too, so one that came since HoldStopRequests is not lost.
    sigwait(&stopSignals, &received);
}

std::optional<std::string> AskSecret(const std::string& prompt)
{
    termios usual{};
    // Fails when the input is a file or a pipe.
    if (tcgetattr(STDIN_FILENO, &usual) != 0)
        return std::nullopt;
    termios silent = usual;
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    std::string secret = ReadLine(prompt);
    tcsetattr(STDIN_FILENO, TCSANOW, &usual);
    return secret;
}

std::string ClipboardType(const std::string& mimeType, const std::string&)
{
    return mimeType;
}

void KeepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1); // a thread's own arena cannot hold large blocks
    // Large blocks then come from the heap, not from mappings that go back to the system when
    // freed.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

void AllowDarkStyle() {} // the desktop's platform theme sees to it

int RaiseOpenFileLimit(int wanted)
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return 0;
    if (files.rlim_cur < rlim_t(wanted)) {
        rlimit raised = files;
        // Only up to the hard limit: with 4096 there and 10000 wanted, the result is 4096.
        raised.rlim_cur = std::min(rlim_t(wanted), files.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    // An unlimited count does not fit an int and is cut to INT_MAX.
    return int(std::min(files.rlim_cur, rlim_t(INT_MAX)));
}

double PeakMemoryMegabytes()
{
    // Not getrusage: its figure starts at that of the process that launched us.
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") {
    }
    // Stays 0 if the loop ran to the end without finding the entry.
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

#endif
