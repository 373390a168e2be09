// An owned libcurl handle.
#pragma once

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>

struct TTimeouts {
    std::chrono::seconds Connect{5};
    std::chrono::seconds Stall{30}; // with no byte moving either way
};

// Neither copied nor moved, because libcurl keeps the address of FError.
class TCurl {
public:
    explicit TCurl(const TTimeouts& timeouts);
    TCurl(const TCurl&) = delete;
    TCurl& operator=(const TCurl&) = delete;

    CURL* Handle() const { return FHandle.get(); }

    // The value passes through C varargs unconverted, so its type must be the option's own: 1L,
    // not 1.
    template <class T>
    void Set(CURLoption option, T value)
    {
        curl_easy_setopt(Handle(), option, value);
    }

    CURLcode Perform();
    int Status() const;
    std::string ErrorText(CURLcode code) const;

private:
    // Declared before FHandle and so destroyed after it: libcurl may use the buffer until cleanup.
    std::array<char, CURL_ERROR_SIZE> FError{};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> FHandle;
};
