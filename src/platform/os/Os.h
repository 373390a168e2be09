// The only place that calls the operating system directly.
#pragma once

#include <optional>
#include <string>

// Call before any thread starts: from here on a request to stop (SIGTERM, Ctrl+C) waits for WaitForStopRequest.
void HoldStopRequests();
void WaitForStopRequest();

// Asks on the terminal without showing what is typed. Nothing when there is no terminal.
std::optional<std::string> AskSecret(const std::string& prompt);

// Call before the application is made: lets windows follow the system's dark or light setting.
void AllowDarkStyle();

// What QMimeData must call a clipboard format for this system's programs to find it.
std::string ClipboardType(const std::string& mimeType, const std::string& windowsName);

// Every refresh of a large site frees and takes some hundred megabytes. Handing them back to the system in between
// would double its time.
void KeepFreedMemory();

// Raises the number of files, sockets among them, that this process may hold open towards `wanted`, as far as the
// system lets it. Gives the number it may hold now.
int RaiseOpenFileLimit(int wanted);

// The most memory that this process has held so far.
double PeakMemoryMegabytes();
