// The update that is offered before the login.
#pragma once

#include "shell/BuildInfo.h"

// When a newer revision is published: says so, downloads its setup and, if the checksum is right, starts it.
// True when the program must now end.
bool OfferUpdate(const std::string& updateLocation, const TVersRec& currentVersion);
