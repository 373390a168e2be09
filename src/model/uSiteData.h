// The site cache: the user, the current site, and its traffic, nodes and ports, linked to each other.
// Only a load changes it. A pointer to one of its rows is valid until the next load.
#pragma once

#include "model/Model.Ports.h"
#include "model/Model.Sites.h"
#include "model/Model.Users.h"
#include "model/RowIndex.h"
#include "platform/rest/RestClient.h"

#include <span>

// A list for a dialog to offer, and what its user must be told about it: why it may lack what the server holds.
struct TSuggestions {
    TTexts Texts;
    std::string Note; // empty when it holds all that the server has
};

class TSiteData {
public:
    TSiteData(TID userID, TRestClient& client) : UserID(userID), Client(client) {}
    TSiteData(const TSiteData&) = delete;
    TSiteData& operator=(const TSiteData&) = delete;

    // After a failure the row is empty: a user with no name and no role, a site with no ID.
    TStatus LoadUser();
    TStatus LoadSite();

    // Reads the new site's row but not its lists: LoadAll must follow.
    TStatus SetSiteID(TID id);

    // After a failure the lists are empty and IsLoaded is false.
    TStatus LoadAll();

    // Whether the lists hold what the server has for the current site. Nothing may be added to one that is not.
    bool IsLoaded() const { return FLoaded; }
    bool HasNodes() const { return !Nodes.empty(); }

    TOrmNodeArray NodesOf(TEnumNode kind) const;

    // A node's stretch of Ports.
    std::span<const TOrmPort> PortsOf(TID nodeID) const;
    std::int64_t PortCount(TID nodeID) const { return std::int64_t(PortsOf(nodeID).size()); }

    // Each gives the empty text for an ID that the site does not hold.
    std::string TrafficNameByID(TID trafficID) const;
    std::string PortLabelByID(TID portID) const;
    std::string SysPortText(TID trafficID) const;

    static bool SameTraffic(const TPortArray& ports);
    std::int64_t NextIfcNodeNo() const;

    // Suggestions for the dialogs' lists, fresh from the server. A failure gives none, or leaves StacList as it is. The
    // note says so, and names each text that was left out since it is not UTF-8.
    TSuggestions GetStacs() const;
    TSuggestions GetNodeTypes() const;
    std::string LoadStacList(); // gives the note

    const TID UserID;
    TID SiteID = 0;
    TRestClient& Client;

    TOrmUsers User;
    TOrmSite Site;
    std::vector<TOrmTraffic> TrafficList;
    std::vector<TOrmNode> Nodes;
    std::vector<TOrmPort> Ports; // by NodeID, SubShelf and PortNo
    TTexts StacList;

    TRowIndex<TOrmTraffic> TrafficByID;
    TRowIndex<TOrmNode> NodeByID;
    TRowIndex<TOrmPort> PortByID;           // those whose node is known
    TRowIndex<TOrmPort> SysPortByTrafficID; // the first that carries it

private:
    void Clear();
    TStatus LoadTraffic();
    TStatus LoadPatchCounts();
    TStatus LoadNodes();
    TStatus LoadPorts();
    void LinkPorts();

    bool FLoaded = false;
};

inline std::unique_ptr<TSiteData> SiteData;
