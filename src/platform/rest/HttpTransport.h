// The way to a record server over HTTP.
#pragma once

#include "platform/rest/Curl.h"
#include "platform/rest/Transport.h"

class THttpTransport : public ITransport {
public:
    THttpTransport(const std::string& server, const std::string& port, const TTimeouts& timeouts = {});

    TResult<TAnswer> Exchange(const TRequest& request) override;

private:
    std::string FAddress;
    // Declared before FCurl and so freed after it, because the handle keeps a pointer to this list
    // and does not own it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> FHeaders;
    TCurl FCurl;
};
