// What the cable dialogs store: the cable's row, and the ports of its fibres as they run along a frame.
#pragma once

#include "model/PortPlan.h"

struct TCableEntries {
    std::string NodeType;
    std::int64_t NodeNo = 0;
    std::int64_t NumPorts = 0;
    std::string Route; // a text that is no route leaves the cable's as it is
    std::string StacA;
    std::string StacB;
    std::string Notes;
};

TOrmNode WithEntries(TOrmNode cable, const TCableEntries& entries);

// Where the next fibre ends, and how the positions run on from there.
struct TCreateRec {
    TShelfType ShelfType = st3M;
    TTermType TermType = omLCPC;
    std::string Rack;
    std::int64_t SB = 1;
    std::int64_t CDFVR = 1;
    int Positions = 0; // per drawer, row, block or shelf
    int Interval = 1;  // drawers or rows from one to the next
    int Step = 1;      // +1 counts them up, -1 down
    std::int64_t PortPos = 1;
};

// An OSP cable has one side at this site, an IFC cable two.
struct TCableSide {
    TPortType PortType;
    TCreateRec Start;
};

// Every fibre's port on the first side, then on the next. They get their NodeID once the cable is stored.
TResult<TPortPlan> CreatePorts(const TOrmNode& cable, const std::vector<TCableSide>& sides);

// What a kind of shelf calls its parts, and how it is usually filled.
struct TShelfLayout {
    const char* GroupCaption;
    const char* CountLabel;
    const char* SBLabel;
    const char* CDFVRLabel; // null on a shelf that has no drawers or the like
    const char* PositionsLabel;
    const char* Positions;
    const char* Interval;
    int FirstOspCDFVR; // an IFC cable starts at 1 on every kind
};

TShelfLayout ShelfLayoutOf(TShelfType type);
