/*
 * Shows the nodes of one kind in an upper grid and, below it, the ports of the current node that
 * have the page's port type. A change of selection in the upper grid leads to ShowNodePorts, which
 * refills the lower one from SiteData. Across a reload of the cache the selection survives as IDs:
 * SaveSelection collects them while the old rows are still valid, and LoadFromSiteData fills both
 * grids and looks the IDs up again.
 */
#include "editors/page/NodePage.h"

#include "widgets/Theme.h"

#include <QScrollBar>
#include <QSplitter>

TNodePage::TNodePage(const TDesign& design, QWidget* parent)
    : TRecordPage(parent), FNodes(new TRecordList<TOrmNode>({design.NodeListName}, design.NodeColumns, this)),
      FPorts(new TRecordList<TOrmPort>(
          {.Name = design.PortListName, .EmptyText = "No Records", .TwoLineHeader = true, .GridColour = 0xCECECE},
          design.PortColumns, this)),
      PortPane(new QVBoxLayout),
      act_Ports_ResetGrid(NewAction(this, {"act_Ports_ResetGrid", "Reset Grid"}, [this] { FPorts->ResetGrid(); })),
      FNodeKind(design.NodeKind), FPortType(design.PortType)
{
    auto* splitter = New<QSplitter>("Splitter1", Qt::Vertical);
    auto* panel = New<QWidget>("Panel1");
    panel->setLayout(PortPane);
    PortPane->setContentsMargins(0, 0, 0, 0);
    PortPane->setSpacing(0);
    splitter->addWidget(FNodes);
    splitter->addWidget(panel);
    PortPane->addWidget(FPorts);
    splitter->setHandleWidth(6);
    splitter->setChildrenCollapsible(false);
    // Both panes start with equal sizes, but the port pane alone has a stretch factor, so it takes
    // the extra height when the page grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({256, 256});
    Body->addWidget(splitter);

    connect(FNodes, &TRecordListBase::SelectedRowsChanged, this, [this] {
        // The selection can change while the current node stays the same, for instance when more
        // nodes are added to it. Skipping the refill then keeps the selection in the port list.
        if (CurrentNodeID() != FCurrentNodeID)
            ShowNodePorts(CurrentNodeID());
    });
}

void TNodePage::SetNodeMenu(const TNodeCommands& commands)
{
    std::vector<QAction*> actions = {commands.Add, commands.Edit, commands.Delete, Separator};
    // The separator goes in together with Labels, so that a page without that command does not get
    // two separators in a row.
    if (commands.Labels)
        actions.insert(actions.end(), {commands.Labels, Separator});
    const TCommand refresh{"act_Refresh", "Refresh Data", "Refresh the entire site data", TGlyph::Refresh};
    actions.insert(actions.end(),
                   {NewAction(this, refresh, [this] { emit RefreshRequested(); }), Separator,
                    NewAction(this, {commands.ResetGridName, "Reset Grid"}, [this] { FNodes->ResetGrid(); })});

    QMenu* menu = NewMenu(this, "pum_Cable", actions);
    connect(FNodes, &TRecordListBase::MenuRequested, this, [this, commands, menu](const QPoint& position) {
        // Edit and Delete work on one record, so they are disabled with no node or with several
        // selected. This is decided each time the menu opens, since the selection and the right to
        // change the site may differ by then.
        const bool one = GetSelectedNodes().size() == 1;
        Allow(commands.Add);
        Allow(commands.Edit, one);
        Allow(commands.Delete, one);
        menu->popup(position);
    });
}

void TNodePage::SaveSelection()
{
    FSavedNodeID = SelectedNodeRec() ? SelectedNodeRec()->ID : 0;
    FSavedPortIDs.clear();
    for (const TOrmPort* port : GetSelectedPorts())
        FSavedPortIDs.push_back(port->ID);
    // RestoreSelection looks these IDs up with binary_search, which needs them in ascending order.
    std::ranges::sort(FSavedPortIDs);
}

void TNodePage::LoadFromSiteData()
{
    // The old port rows belong to the cache as it was before the reload, so they are dropped
    // before anything else is done with the grids.
    FPorts->Clear();
    FillNodeGrid();
    RestoreSelection();
}

void TNodePage::FillNodeGrid()
{
    FNodes->SetRows(SiteData->NodesOf(FNodeKind));
}

void TNodePage::RestoreSelection()
{
    if (FSavedNodeID == 0)
        FNodes->SelectFirstRow();
    else
        FNodes->SelectWhere([this](const TOrmNode& node) { return node.ID == FSavedNodeID; });
    // Called directly, because after a reload the current node often has the same ID as before and
    // the selection handler would then skip the refill. The ports must be in the list before the
    // next line can select any of them.
    ShowNodePorts(CurrentNodeID());
    FPorts->SelectWhere([this](const TOrmPort& port) { return std::ranges::binary_search(FSavedPortIDs, port.ID); });
}

void TNodePage::ShowNodePorts(TID nodeID)
{
    TPortArray ports;
    for (const TOrmPort& port : SiteData->PortsOf(nodeID)) {
        // A port with no owner node or of another type gets no row. The others are kept as
        // pointers into the cache, not as copies.
        if (port.OwnerNode && port.PortType == FPortType)
            ports.push_back(&port);
    }
    FPorts->SetRows(ports);
    // The exchange stores the new ID and returns the old one. Going from node 7 to node 9 scrolls
    // the ports to the top, while refilling node 7 after a refresh leaves the scroll position
    // alone.
    if (std::exchange(FCurrentNodeID, nodeID) != nodeID)
        FPorts->verticalScrollBar()->setValue(0);
    // Comes after FCurrentNodeID is set, so that an override can ask ShownNodeRec for the node
    // these ports belong to.
    UpdatePortHeaders();
}

TID TNodePage::CurrentNodeID() const
{
    const TOrmNode* node = FNodes->Current();
    return node ? node->ID : 0;
}

// Every port of the cable counts, not only those that have a row.
bool TNodePage::HasPatchedPorts() const
{
    const TOrmNode* cable = SelectedNodeRec();
    // Without a selected node the answer is true, so RefusePatchedCable refuses in that case too.
    return !cable || std::ranges::any_of(SiteData->PortsOf(cable->ID), &TOrmPort::IsPatched);
}

bool TNodePage::RefusePatchedCable()
{
    const bool patched = HasPatchedPorts();
    if (patched)
        ShowError(this, "Some ports have patches - Please delete the patches first");
    return patched;
}

TColumns<TOrmNode> NodeColumns(TColumns<TOrmNode> own)
{
    const TColumns<TOrmNode> common = {
        {"Notes", 150, 150, Text(&TOrmNode::Notes)},
        {"Created On", 120, 120, DateTime(&TOrmNode::CreatedOn)},
        {"Created By", 80, 80, Text(&TOrmNode::CreatedBy)},
        {"Edited On", 120, 120, DateTime(&TOrmNode::EditedOn)},
        {"Edited By", 80, 80, Text(&TOrmNode::EditedBy)},
        {"Site ID", 50, 80, Number(&TOrmNode::SiteID)},
        {"ID", 50, 80, Number(&TOrmNode::ID)},
        {"Node", 50, 80, Text(&TOrmNode::GetNodeText)},
    };
    own.insert(own.end(), common.begin(), common.end());
    return own;
}

TColumns<TOrmNode> CableColumns()
{
    return NodeColumns({
        {"Type", 90, 90, Text(&TOrmNode::NodeType)},
        {"No", 50, 80, Number(&TOrmNode::NodeNo)},
        {"Ports", 50, 80, Number(&TOrmNode::NumPorts)},
        {"Route", 50, 80, Text(&TOrmNode::GetRouteText)},
        {"Stac A", 50, 90, Text(&TOrmNode::StacA)},
        {"Stac B", 50, 90, Text(&TOrmNode::StacB)},
        {"Cable Name", 150, 200, Text(&TOrmNode::GetNodeName)},
    });
}

QColor RouteColour(const TOrmNode& cable)
{
    return cable.Route == nrA ? ThemeGreen : cable.Route == nrB ? ThemeBlue : ThemeRed;
}
