// The one way to the records: a request goes in, an answer comes out. Either HTTP or the local store stands behind it.
#pragma once

#include "platform/base/Result.h"

#include <string>

enum class TEffect { Reads, Writes };

struct TRequest {
    std::string Method;
    std::string Path;
    std::string Body;
    TEffect Effect = TEffect::Reads;
};

struct TAnswer {
    int Status = 0;
    std::string Body;
    std::string Location;
};

class ITransport {
public:
    virtual ~ITransport() = default;

    // Blocks until the answer is there. Fails only when none came; a refusal is an answer.
    virtual TResult<TAnswer> Exchange(const TRequest& request) = 0;

    // What answers, as a message names it.
    virtual std::string Name() const { return "The record server"; }
};
