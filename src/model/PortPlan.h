// A change to several ports, planned on copies of the cache's rows and stored as one batch.
#pragma once

#include "model/Model.Ports.h"
#include "platform/rest/RestClient.h"

struct TPortWrite {
    enum class TKind { Add, Update, Delete };

    TKind Kind;
    TOrmPort Row;
    std::string_view Columns; // of an update; a literal

    static TPortWrite Add(TOrmPort row) { return {TKind::Add, std::move(row)}; }
    static TPortWrite Update(TOrmPort row, std::string_view columns)
    {
        return {TKind::Update, std::move(row), columns};
    }
    static TPortWrite Delete(TOrmPort row) { return {TKind::Delete, std::move(row)}; }

    // One end of a patch.
    static TPortWrite Patch(TOrmPort row, TID patchedToID, TID trafficID, const std::string& userName);

    // Leaves the port without patch and traffic.
    static TPortWrite Release(TOrmPort row, const std::string& userName)
    {
        return Patch(std::move(row), 0, 0, userName);
    }
};

using TPortPlan = std::vector<TPortWrite>;

// With `table` null the batch names the table in each entry. An empty plan is a success.
TStatus StorePorts(TRestClient& client, const TPortPlan& plan, const TOrmTable* table = &TOrmPort::Table());
