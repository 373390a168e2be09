// The program from start to end: settings, update check, login, main window.
#pragma once

// Gives the exit code.
int RunDuctora();
