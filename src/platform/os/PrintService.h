// What the system's print service says, where Qt does not pass it on.
#pragma once

#include "platform/base/Result.h"

// Whether CUPS took the job that Qt has just sent from this thread. Ask at once: any other use of a printer replaces
// the answer. Without CUPS, always a success.
TStatus LastPrintJobStatus();
