// The local record store: answers the record protocol from an SQLite file. Safe to call from several threads: reads run
// side by side, writes one after another.
#pragma once

#include "platform/rest/Transport.h"
#include "server/StoreReader.h"
#include "server/StoreWriter.h"

#include <condition_variable>

class TRecordStore : public ITransport {
public:
    // A missing file is made, with empty tables and for its owner only.
    static TResult<std::unique_ptr<TRecordStore>> Open(const std::string& file, const TOrmModel& model,
                                                       const TQueryLimits& limits = {});

    TResult<TAnswer> Exchange(const TRequest& request) override;
    TWait Waits(const TRequest& request) const override;
    int Readers() const override { return int(FReaders.size()); }
    std::string Name() const override { return "The local database " + FFile; }

    // Ends the reads under way at once and refuses those to come, so that a server can stop. Writes go on.
    void StopReads();

private:
    struct TReturnReader {
        TRecordStore* Store;
        TReadGate::TTicket Ticket = 0;
        void operator()(TStoreReader* reader) const;
    };
    using TLentReader = std::unique_ptr<TStoreReader, TReturnReader>;

    TRecordStore(const std::string& file, const TOrmModel& model, const TQueryLimits& limits);

    // One that no other request is using, watching whether the request's client has gone; waits for one if need be.
    TLentReader LendReader(const TRequest& request);

    TAnswer Route(const TRequest& request);
    TAnswer CallService(std::string_view method, const TRequest& request);
    TAnswer RunBatch(const TOrmTable* table, const std::string& body);

    std::string FFile;
    TOrmModel FModel;
    TStoreWriter FWriter; // before the readers: it makes the file
    std::mutex FParsing;  // a row takes a few times its size while it is parsed: one write at a time
    std::vector<std::unique_ptr<TStoreReader>> FReaders;
    std::vector<TStoreReader*> FIdleReaders;
    std::mutex FReadersMutex;
    std::condition_variable FReaderReturned;
};
