#include "platform/os/PrintService.h"

#ifdef HAVE_CUPS

#include <cups/cups.h>

#include <cerrno>
#include <cstring>

TStatus LastPrintJobStatus()
{
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_OK)
        return {};
    const std::string reason = cupsLastErrorString() ? cupsLastErrorString() : ippErrorString(status);
    // For a stopped scheduler or a deleted queue, all that CUPS says is "No such file or directory".
    if (reason == std::strerror(ENOENT))
        return Refused("The print service is not running, or no longer has this printer.");
    return Refused(reason);
}

#else

TStatus LastPrintJobStatus()
{
    return {};
}

#endif
