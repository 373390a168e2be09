// The service methods of the local record store.
#pragma once

#include "server/StoreReader.h"
#include "server/StoreWriter.h"

#include <QJsonArray>

// Gives the method's outputs, followed by its result. Throws TStoreError for an unknown method or wrong inputs.
QJsonArray RunService(std::string_view method, const QJsonArray& inputs, TStoreReader& reader, TStoreWriter& writer);
