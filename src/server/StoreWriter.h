// Makes the tables and carries out the writes that clients send. Each call is one transaction, but a batch.
#pragma once

#include "platform/rest/Orm.h"
#include "server/Database.h"

#include <mutex>

class TStoreWriter {
public:
    TStoreWriter(const std::string& file, TOrmModel model);

    TID Add(const TOrmTable& table, const std::string& json);
    void Update(const TOrmTable& table, TID id, const std::string& json);
    void Delete(const TOrmTable& table, TID id);

    // With no table, each entry names its own. Gives the new ID for each add and 200 for any other entry. Commits
    // after every so many entries as the batch asks, and when one fails keeps those committed before it.
    std::vector<TID> Batch(const TOrmTable* table, const std::string& json);

    // For the services, which write SQL of their own.
    void Transact(const std::function<void(const TDatabase&)>& work);

private:
    std::mutex FMutex;
    TDatabase FDatabase;
    TOrmModel FModel;
};
