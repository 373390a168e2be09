// How many ports one dialog may generate. More than this is a slip of the finger, and would freeze the program.
#pragma once

#include "platform/base/Result.h"

#include <cstdint>

inline constexpr std::int64_t MaxNewPorts = 100'000;

inline TFailure TooManyPorts()
{
    return Refused("Cannot add more than 100,000 ports at once");
}
