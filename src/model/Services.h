// The methods of the record server's services that the client calls. Everything else goes through the tables.
#pragma once

#include "platform/base/Text.h"
#include "platform/rest/RestClient.h"

struct TSiteSelect {
    TID ID = 0;
    std::string SiteSTAC;
    std::string SiteName;

    bool operator==(const TSiteSelect&) const = default;
};

using TSiteSelectArray = std::vector<TSiteSelect>;

// Those texts of a service's list that are UTF-8, in its order. The others, which a server sends as they are stored,
// are left out and named in LeftOut.
struct TTextList : TTexts {
    std::vector<TForeignText> LeftOut;
};

class ISiteService {
public:
    static constexpr std::string_view Name = "SiteService";

    explicit ISiteService(TRestClient& client) : FClient(client) {}

    TResult<TSiteSelectArray> ListSelect(bool hasNodes) const;
    TResult<TTextList> ListStacs() const;

private:
    TRestClient& FClient;
};

class INodeService {
public:
    static constexpr std::string_view Name = "NodeService";

    explicit INodeService(TRestClient& client) : FClient(client) {}

    TResult<TTextList> ListNodeTypes() const;

    // The server deletes the node's ports with it.
    TStatus Delete(TID nodeID) const;

private:
    TRestClient& FClient;
};

// A record server must offer it, though the client calls none of its methods.
struct ITrafficService {
    static constexpr std::string_view Name = "TrafficService";
};
