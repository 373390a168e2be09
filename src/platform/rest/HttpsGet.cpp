/*
 * Runs one download on a handle of its own and passes the body on in blocks as they arrive.
 * TTransfer joins the request and the handle, and is the context of both callbacks: Receive feeds
 * the caller, and IsCancelled ends the transfer once the caller's flag is set.
 */
#include "platform/rest/HttpsGet.h"

#include "platform/rest/Curl.h"

#include <fmt/format.h>

namespace {

struct TTransfer {
    const TDownload& Download;
    TCurl Curl{TTimeouts()};
};

size_t Receive(char* data, size_t, size_t size, void* context)
{
    const auto& transfer = *static_cast<TTransfer*>(context);
    curl_off_t total = -1;
    curl_easy_getinfo(transfer.Curl.Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // The status is tested first, so the body of an error page never reaches the caller. Returning
    // 0 for a block ends the transfer with CURLE_WRITE_ERROR.
    return transfer.Curl.Status() == 200 && transfer.Download.Receive({data, size}, total) ? size : 0;
}

int IsCancelled(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const std::atomic<bool>* cancelled = static_cast<TTransfer*>(context)->Download.Cancelled;
    return cancelled && *cancelled;
}

} // namespace

TStatus HttpsGet(const TDownload& download)
{
    TTransfer transfer{download};
    TCurl& curl = transfer.Curl;
    curl.Set(CURLOPT_URL, download.Address.c_str());
    curl.Set(CURLOPT_PROTOCOLS_STR, "https");
    curl.Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.Set(CURLOPT_FOLLOWLOCATION, long(download.FollowRedirects));
    curl.Set(CURLOPT_MAXREDIRS, 10L);
    curl.Set(CURLOPT_TIMEOUT, long(download.TimeLimit.count()));
    curl.Set(CURLOPT_QUICK_EXIT, 1L); // or a name lookup that hangs would outlast the limit
    curl.Set(CURLOPT_WRITEFUNCTION, Receive);
    curl.Set(CURLOPT_WRITEDATA, &transfer);
    curl.Set(CURLOPT_XFERINFOFUNCTION, IsCancelled);
    curl.Set(CURLOPT_XFERINFODATA, &transfer);
    // Without this, libcurl would not call IsCancelled.
    curl.Set(CURLOPT_NOPROGRESS, 0L);
    if (const char* authorities = std::getenv("SSL_CERT_FILE"))
        curl.Set(CURLOPT_CAINFO, authorities);

    const CURLcode code = curl.Perform();
    // Receive turns away the body of a 404 with a write error, so the status is what gets
    // reported.
    if ((code == CURLE_OK || code == CURLE_WRITE_ERROR) && curl.Status() != 200)
        return Refused(fmt::format("The download failed: the server answered with status {}.", curl.Status()));
    if (code != CURLE_OK)
        return TFailure{TFailureKind::Unreachable, "The download failed: " + curl.ErrorText(code)};
    return {};
}
