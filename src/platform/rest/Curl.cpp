/*
 * Prepares a libcurl handle with time limits and an error buffer; the caller sets the rest, calls
 * Perform and then reads Status or ErrorText.
 */
#include "platform/rest/Curl.h"

TCurl::TCurl(const TTimeouts& timeouts) : FHandle(curl_easy_init(), curl_easy_cleanup)
{
    Set(CURLOPT_ERRORBUFFER, FError.data());
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_CONNECTTIMEOUT, long(timeouts.Connect.count()));
    // Less than one byte a second, for the length of Stall, ends the transfer.
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, long(timeouts.Stall.count()));
}

CURLcode TCurl::Perform()
{
    return curl_easy_perform(Handle());
}

int TCurl::Status() const
{
    long status = 0;
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
    return int(status);
}

std::string TCurl::ErrorText(CURLcode code) const
{
    if (code == CURLE_OPERATION_TIMEDOUT) // libcurl words a stall as a transfer rate
        return "No answer in time";
    return FError[0] ? FError.data() : curl_easy_strerror(code);
}
