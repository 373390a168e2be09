// A numbered run of traffic names.
#pragma once

#include "platform/base/Result.h"
#include "platform/base/Text.h"

// So many names, counting up from one such as "KBTX-KBTX OEG 0001". A failure says what is wrong with that one.
TResult<TTexts> SeriesNames(std::string_view firstName, int count);
