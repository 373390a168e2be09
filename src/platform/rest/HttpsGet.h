// Fetching one address from the web: HTTPS only, with the certificate checked, after a redirect too.
// SSL_CERT_FILE names other authorities to trust than the system's.
#pragma once

#include "platform/base/Result.h"

#include <atomic>
#include <chrono>
#include <functional>

struct TDownload {
    std::string Address;
    bool FollowRedirects = false;
    std::chrono::seconds TimeLimit{0}; // for the whole of it; 0 for none
    // Takes each block of the body, with the body's announced length or -1. False ends the transfer.
    std::function<bool(std::string_view block, std::int64_t total)> Receive;
    const std::atomic<bool>* Cancelled = nullptr; // heeded within a second, even when nothing arrives
};

// Only the status 200 is a success.
TStatus HttpsGet(const TDownload& download);
