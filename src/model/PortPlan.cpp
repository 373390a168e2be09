/*
 * Prepares the update for one end of a patch and turns a plan, in its order, into one batch that
 * is sent once.
 */
#include "model/PortPlan.h"

TPortWrite TPortWrite::Patch(TOrmPort row, TID patchedToID, TID trafficID, const std::string& userName)
{
    row.PatchedToID = patchedToID;
    row.TrafficID = trafficID;
    row.EditedBy = userName;
    // Only the columns set above are named, so the copy's other fields take no part in the update.
    return Update(std::move(row), "PatchedToID,TrafficID,EditedBy");
}

TStatus StorePorts(TRestClient& client, const TPortPlan& plan, const TOrmTable* table)
{
    TRestBatch batch = client.NewBatch(table);
    for (const TPortWrite& write : plan) {
        if (write.Kind == TPortWrite::TKind::Add)
            batch.Add(write.Row);
        else if (write.Kind == TPortWrite::TKind::Update)
            batch.Update(write.Row, write.Columns);
        else
            batch.Delete<TOrmPort>(write.Row.ID);
    }
    return client.Send(batch).Status();
}
