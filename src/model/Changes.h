// The writes of the commands. A list is as old as its last refresh, so each first reads again what it changes or relies
// on, and writes nothing if that read fails or a colleague has been there since: the failure is then of the kind Stale.
#pragma once

#include "model/PortPlan.h"
#include "model/uSiteData.h"

TFailure RowGone(const TOrmTable& table, TID id);

// Compares the comma-separated columns, or all of them, but never the audit columns.
TStatus CompareRows(const TOrmTable& table, const TOrm& loaded, const TOrm& stored, std::string_view columns);

// The row as it is stored now.
template <class T>
TResult<T> ReadAgain(TRestClient& client, TID id)
{
    TResult<std::optional<T>> found = client.Retrieve<T>("ID=?", {id});
    if (!found)
        return found.Failure();
    if (std::optional<T>& stored = *found)
        return std::move(*stored);
    return RowGone(T::Table(), id);
}

// Fails unless the row is still stored and its comma-separated columns, or all of them, still hold what was loaded.
template <class T>
TStatus CheckUnchanged(TRestClient& client, const T& loaded, std::string_view columns = {})
{
    const TResult<T> stored = ReadAgain<T>(client, loaded.ID);
    return stored ? CompareRows(T::Table(), loaded, *stored, columns) : stored.Status();
}

// Unless the row's site is gone.
template <class T>
TResult<TID> AddRecord(TRestClient& client, const T& row)
{
    if constexpr (requires { row.SiteID; }) {
        if (const TResult<TOrmSite> site = ReadAgain<TOrmSite>(client, row.SiteID); !site)
            return site.Failure();
    }
    return client.Add(row);
}

// Writes the comma-separated columns, or all of them, unless one of those no longer holds what was loaded.
template <class T>
TStatus UpdateRecord(TRestClient& client, const T& loaded, const T& edited, std::string_view columns = {})
{
    const TStatus same = CheckUnchanged(client, loaded, columns);
    return same ? client.Update(edited, columns) : same;
}

// Unless it no longer holds what its dialog showed: the user confirmed that row, not whatever has its ID now.
template <class T>
TStatus DeleteRecord(const TSiteData& site, const T& shown)
{
    const TStatus same = CheckUnchanged(site.Client, shown);
    return same ? site.Client.Delete<T>(shown.ID) : same;
}

// Unless it was changed, or a port carries it now.
TStatus DeleteRecord(const TSiteData& site, const TOrmTraffic& traffic);

// With its ports, unless it was changed, or they or their patches are no longer those of the cache.
TStatus DeleteRecord(const TSiteData& site, const TOrmNode& node);

// For a plan that was made on the cache's rows. CheckPlan is the first half of StorePlan.
TStatus CheckPlan(const TSiteData& site, const TPortPlan& plan);
TStatus StorePlan(const TSiteData& site, const TPortPlan& plan, const TOrmTable* table = &TOrmPort::Table());
