// The one way to the records: a request goes in, an answer comes out. Either HTTP or the local store stands behind it.
#pragma once

#include "platform/base/Result.h"

#include <atomic>
#include <stdexcept>
#include <string>

class TMemoryShare;

enum class TEffect { Reads, Writes };

// What carrying out a request waits for. A server hands a request to a worker only when that is free, so that requests
// which wait hold up none that need not.
enum class TWait { Nothing, Reader, Writer };

struct TRequest {
    std::string Method;
    std::string Path;
    std::string Body;
    TEffect Effect = TEffect::Reads;
    // Given by a server that carries out the request for a client: the share of its memory that the answer takes while
    // it is made, and a flag that turns true once the client has gone, so that a read can stop.
    TMemoryShare* Held = nullptr;
    const std::atomic<bool>* Abandoned = nullptr;
};

struct TAnswer {
    int Status = 0;
    std::string Body;
    std::string Location;
};

// A request that a server refuses for the time being. It is answered with 503, and may succeed when sent again.
struct TUnavailableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One refused because the server is stopping, also one that it cut off: again once the server is back.
struct TStoppingError : TUnavailableError {
    TStoppingError() : TUnavailableError("The server is stopping. Send the request again once it is back.") {}
};

class ITransport {
public:
    virtual ~ITransport() = default;

    // Blocks until the answer is there. Fails only when none came; a refusal is an answer.
    virtual TResult<TAnswer> Exchange(const TRequest& request) = 0;

    // A server asks before it carries out the request. Anything may be written unless said otherwise.
    virtual TWait Waits(const TRequest&) const { return TWait::Writer; }
    // How many requests that wait for a reader it carries out side by side.
    virtual int Readers() const { return 1; }

    // What answers, as a message names it.
    virtual std::string Name() const { return "The record server"; }
};
