// A node: an OSP cable, an IFC cable or a system.
#pragma once

#include "model/Model.Record.h"
#include "model/Server.Types.h"

struct TOrmNode : TOrmRecord {
    TID SiteID = 0;
    TEnumNode Node = enOSP;
    std::string NodeType;
    std::int64_t NodeNo = 0;
    std::int64_t NumPorts = 0;
    TNodeRoute Route = nrA;
    std::string StacA;
    std::string StacB;
    std::string NodeName;

    static const TOrmTable& Table();

    const std::string& GetNodeName() const { return NodeName; }
    const std::string& GetNodeText() const { return EnumNodeCaptions[Node]; }
    const std::string& GetRouteText() const { return NodeRouteCaptions[Route]; }
    void SetRouteText(std::string_view text) { SetByCaption(Route, NodeRouteCaptions, text); }

    // The parts of a cable's name. Only a different value rebuilds the name, so a stored name survives other edits.
    void SetStacA(const std::string& value) { SetNamePart(StacA, value); }
    void SetStacB(const std::string& value) { SetNamePart(StacB, value); }
    void SetNodeType(const std::string& value) { SetNamePart(NodeType, value); }
    void SetNodeNo(std::int64_t value) { SetNamePart(NodeNo, value); }
    void SetNumPorts(std::int64_t value) { SetNamePart(NumPorts, value); }

    // A system keeps the name that was typed for it.
    void BuildNodeName();

private:
    template <class T>
    void SetNamePart(T& part, const T& value)
    {
        if (part != value) {
            part = value;
            BuildNodeName();
        }
    }
};

// Rows of the site cache: valid until its next load.
using TOrmNodeArray = std::vector<const TOrmNode*>;
