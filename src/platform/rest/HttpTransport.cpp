/*
 * Exchanges requests and answers with one record server over a reused libcurl handle. The
 * constructor sets what stays the same, Exchange sets what belongs to one request, and Receive
 * gathers the body while Perform runs. The handle carries one transfer at a time, so calls of
 * Exchange must not overlap.
 */
#include "platform/rest/HttpTransport.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr size_t LargestAnswer = size_t(1) << 30;
constexpr size_t ParserRoom = 64; // spares the JSON reader a copy of the whole answer

struct TReceiver {
    CURL* Handle;
    std::string Body;
};

size_t Receive(char* data, size_t, size_t size, void* context)
{
    auto& receiver = *static_cast<TReceiver*>(context);
    if (receiver.Body.empty()) {
        curl_off_t announced = 0;
        curl_easy_getinfo(receiver.Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        // An unknown length is given as -1 and counts as 0; an announced 5000 reserves 5064 bytes.
        receiver.Body.reserve(size_t(std::clamp<curl_off_t>(announced, 0, LargestAnswer)) + ParserRoom);
    }
    if (receiver.Body.size() + size > LargestAnswer)
        return 0;
    receiver.Body.append(data, size);
    return size;
}

curl_slist* NewHeaders(const std::string& server)
{
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // An empty Expect header spares a large body the wait for the server's "100 Continue".
    headers = curl_slist_append(headers, "Expect:");
    // Packing an answer pays over a network, not on this machine.
    if (server == "localhost" || server == "::1" || server.starts_with("127."))
        headers = curl_slist_append(headers, "Accept-Encoding: identity");
    return headers;
}

} // namespace

THttpTransport::THttpTransport(const std::string& server, const std::string& port, const TTimeouts& timeouts)
    : FHeaders(NewHeaders(server), curl_slist_free_all), FCurl(timeouts)
{
    // Brackets set an IPv6 address apart from the port: "::1" and "8080" give "[::1]:8080".
    const bool bareIpv6 = std::ranges::count(server, ':') > 1 && !server.starts_with('[');
    FAddress = (bareIpv6 ? '[' + server + ']' : server) + ':' + port;

    // An empty name also overrides a proxy set in the environment.
    FCurl.Set(CURLOPT_PROXY, "");
    FCurl.Set(CURLOPT_HTTPHEADER, FHeaders.get());
    FCurl.Set(CURLOPT_WRITEFUNCTION, Receive);
    FCurl.Set(CURLOPT_BUFFERSIZE, 512L * 1024);
    FCurl.Set(CURLOPT_MAXCONNECTS, 1L);
    FCurl.Set(CURLOPT_ACCEPT_ENCODING, "gzip");
}

TResult<TAnswer> THttpTransport::Exchange(const TRequest& request)
{
    TReceiver receiver{FCurl.Handle()};
    FCurl.Set(CURLOPT_URL, ("http://" + FAddress + request.Path).c_str());
    FCurl.Set(CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    // libcurl does not copy the body, so the request must stay unchanged until Perform returns.
    FCurl.Set(CURLOPT_POSTFIELDS, request.Body.data());
    FCurl.Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.Body.size()));
    FCurl.Set(CURLOPT_WRITEDATA, &receiver);
    // When a kept connection dies before the answer, libcurl sends the request again. On a new one it does not.
    FCurl.Set(CURLOPT_FRESH_CONNECT, long(request.Effect == TEffect::Writes));

    if (const CURLcode code = FCurl.Perform(); code != CURLE_OK) {
        return TFailure{TFailureKind::Unreachable,
                        fmt::format("The record server at {} cannot be reached: {}", FAddress, FCurl.ErrorText(code))};
    }
    curl_header* location = nullptr;
    const bool located = curl_easy_header(FCurl.Handle(), "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK;
    // An error status from the server is an answer too, left for the caller to judge.
    return TAnswer{FCurl.Status(), std::move(receiver.Body), located ? location->value : ""};
}
