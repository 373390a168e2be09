// Makes up a sound, realistic site of any size, for the sample database, the tests and the benchmark.
#pragma once

#include "platform/rest/RestClient.h"

// Enough for three racks with something of every kind.
inline constexpr int SampleSitePorts = 900;

// Stores the site "KBTX" with so many ports (at least 300) and the sites that its cables run to, and gives its ID.
// Each thousand ports make a rack with seven cables, three systems and some 300 patches. The result is always the same.
TResult<TID> GenerateSite(TRestClient& client, int portCount, const std::string& userName);
