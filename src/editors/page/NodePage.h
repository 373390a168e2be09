// The base of the OSP, IFC and SYS pages: the site's nodes of one kind above, the ports of the chosen one below.
#pragma once

#include "editors/page/RecordPage.h"
#include "widgets/RecordList.h"

class TNodePage : public TRecordPage {
public:
    void SaveSelection() override;
    void LoadFromSiteData() override;

protected:
    struct TDesign {
        TEnumNode NodeKind;
        TPortType PortType; // of the ports that get a row
        const char* NodeListName;
        TColumns<TOrmNode> NodeColumns;
        const char* PortListName;
        TColumns<TOrmPort> PortColumns;
    };

    // What the node list's menu opens. A null Labels command is left out.
    struct TNodeCommands {
        QAction* Add;
        QAction* Edit;
        QAction* Delete;
        QAction* Labels;
        const char* ResetGridName;
    };

    TNodePage(const TDesign& design, QWidget* parent);

    void SetNodeMenu(const TNodeCommands& commands);

    // Run whenever the port list has been refilled, to name its columns after the kind of shelf.
    virtual void UpdatePortHeaders() { FPorts->UpdateCaptions(); }

    const TOrmNode* SelectedNodeRec() const { return FNodes->FirstSelected(); }
    // Of several selected nodes, the one whose ports are on show.
    const TOrmNode* ShownNodeRec() const { return SiteData->NodeByID.Find(FCurrentNodeID); }
    TOrmNodeArray GetSelectedNodes() const { return FNodes->Selected(); }
    TPortArray GetSelectedPorts() const { return FPorts->Selected(); }

    // True, after saying so, when the selected cable may not be deleted.
    bool RefusePatchedCable();

    TRecordList<TOrmNode>* FNodes;
    TRecordList<TOrmPort>* FPorts;
    QVBoxLayout* PortPane; // holds the port list
    QAction* act_Ports_ResetGrid;

private:
    void FillNodeGrid();
    void RestoreSelection();
    void ShowNodePorts(TID nodeID);
    TID CurrentNodeID() const;
    bool HasPatchedPorts() const;

    TEnumNode FNodeKind;
    TPortType FPortType;
    TID FCurrentNodeID = 0; // whose ports are shown
    TID FSavedNodeID = 0;
    std::vector<TID> FSavedPortIDs;
};

// A page's own columns, followed by those that end every list of nodes.
TColumns<TOrmNode> NodeColumns(TColumns<TOrmNode> own);

// The OSP and IFC pages list their cables alike, coloured by route.
TColumns<TOrmNode> CableColumns();
QColor RouteColour(const TOrmNode& cable);
