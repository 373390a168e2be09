// A port: one end of a fibre, or a port of a system. Its texts are the same in every list, sheet and label.
#pragma once

#include "model/Model.Nodes.h"
#include "model/Model.Traffic.h"

struct TOrmPort : TOrmRecord {
    TID SiteID = 0;
    TID NodeID = 0;
    TPortType PortType = ptOSP;
    std::int64_t PortNo = 0;
    TTermType TermType = omLCPC;
    std::string Rack;
    std::int64_t SB = 0; // shelf or block
    TShelfType ShelfType = st3M;
    std::int64_t SubShelf = 0; // -1 for none
    std::int64_t CDFVR = 0;    // card, drawer, face plate, vertical or row
    std::int64_t PortPos = 0;
    TPortDir PortDir = pdPAS;
    std::string RSST;    // the remote STAC; on a system port, the system's type
    double Distance = 0; // kilometres
    std::string CustPort;
    TID PatchedToID = 0; // a patch is stored on both of its ports
    TID TrafficID = 0;

    // Not stored: the site cache links its rows. A text that goes through a missing link is empty.
    const TOrmNode* OwnerNode = nullptr;
    const TOrmPort* PatchedTo = nullptr;
    const TOrmTraffic* TrafficRow = nullptr;
    const TOrmPort* Partner = nullptr;        // the equipment side of an IFC fibre
    const TOrmPort* TrafficSysPort = nullptr; // the first system port that carries the same traffic

    static const TOrmTable& Table();

    // Where the port sits: "R01S2D5P7".
    std::string GetPortLabel() const;
    // A system port's label without its direction.
    std::string GetSysLabel() const;
    // A system port's system type and short label.
    std::string GetSysPortText() const;
    // What the port belongs to: "AAA-BBB OFSO 01/48 - F12".
    std::string GetDescription() const;
    std::string GetLabelAndDescription() const;

    // What SB and CDFVR mean on this kind of shelf; "NA" where CDFVR means nothing.
    std::string GetSBText() const;
    std::string GetCDFVRText() const;

    const std::string& GetTermTypeText() const { return TermTypeCaptions[TermType]; }
    const std::string& GetPortDirText() const { return PortDirCaptions[PortDir]; }
    const std::string& GetShelfTypeText() const { return ShelfTypeCaptions[ShelfType]; }
    bool SetTermTypeText(std::string_view text) { return SetByCaption(TermType, TermTypeCaptions, text); }
    bool SetPortDirText(std::string_view text) { return SetByCaption(PortDir, PortDirCaptions, text); }

    std::string GetTrafficName() const { return TrafficRow ? TrafficRow->TrafficName : ""; }
    std::string GetTrafficIDText() const { return TrafficRow ? std::to_string(TrafficRow->ID) : ""; }
    std::string GetTrafficSysPort() const { return TrafficSysPort ? TrafficSysPort->GetSysPortText() : ""; }
    std::string GetPatchedToIDText() const { return PatchedTo ? std::to_string(PatchedTo->ID) : ""; }
    std::string GetPatchedToLabel() const { return PatchedTo ? PatchedTo->GetPortLabel() : ""; }
    std::string GetPatchedToDescription() const { return PatchedTo ? PatchedTo->GetDescription() : ""; }
    std::string GetPatchedToLabelAndDescription() const { return PatchedTo ? PatchedTo->GetLabelAndDescription() : ""; }
    std::string GetPatchedToTrafficIDText() const { return PatchedTo ? PatchedTo->GetTrafficIDText() : ""; }

    bool IsPatched() const { return PatchedToID > 0; }

    // The other end of the patch, if it points back. One that does not has a patch of its own, which must be kept.
    const TOrmPort* FarEnd() const { return PatchedTo && PatchedTo->PatchedToID == ID ? PatchedTo : nullptr; }
};

// Rows of the site cache: valid until its next load.
using TPortArray = std::vector<const TOrmPort*>;
