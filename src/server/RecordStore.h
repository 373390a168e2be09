// The local record store: answers the record protocol from an SQLite file. Safe to call from several threads.
#pragma once

#include "platform/rest/Transport.h"
#include "server/StoreReader.h"
#include "server/StoreWriter.h"

class TRecordStore : public ITransport {
public:
    // A missing file is made, with empty tables and for its owner only.
    static TResult<std::unique_ptr<TRecordStore>> Open(const std::string& file, const TOrmModel& model,
                                                       const TQueryLimits& limits = {});

    TResult<TAnswer> Exchange(const TRequest& request) override;

private:
    TRecordStore(const std::string& file, const TOrmModel& model, const TQueryLimits& limits);

    TAnswer Route(const TRequest& request);
    TAnswer CallService(std::string_view method, const std::string& body);
    TAnswer RunBatch(const TOrmTable* table, const std::string& body);

    TOrmModel FModel;
    TStoreWriter FWriter; // before the reader: it makes the file
    TStoreReader FReader;
};
