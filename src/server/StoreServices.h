// The service methods of the local record store.
#pragma once

#include "platform/rest/Transport.h"
#include "server/StoreReader.h"
#include "server/StoreWriter.h"

#include <QJsonArray>

// Which of the store's connections the method needs: none for an unknown one.
TWait ServiceWaits(std::string_view method);

// Gives the answer, {"result":[…]}: the method's outputs, followed by its result. The texts of a list go as they are
// stored, so the answer may not be UTF-8. Throws TStoreError for an unknown method or wrong inputs. The reader is
// needed only where ServiceWaits says so.
std::string RunService(std::string_view method, const QJsonArray& inputs, TStoreReader* reader, TStoreWriter& writer);
