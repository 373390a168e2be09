#include "editors/sys/SYS.Form.h"

#include "editors/batch/Batch.Port.CustomPort.h"
#include "editors/batch/Batch.Port.Delete.h"
#include "editors/batch/Batch.Port.SubShelf.h"
#include "editors/page/PortCommands.h"
#include "editors/sys/SYS.Node.AddEditDelete.h"
#include "editors/sys/SYS.Ports.Add.Splitter.h"
#include "editors/sys/SYS.Ports.Add.h"
#include "widgets/Theme.h"

namespace {

constexpr int SBColumn = 2, CDFVRColumn = 4;

TColumns<TOrmNode> SystemColumns()
{
    return NodeColumns({
        {"System", 90, 120, Text(&TOrmNode::NodeType)},
        {"Element Name", 50, 150, Text(&TOrmNode::NodeName)},
        {"Element No", 50, 120, Number(&TOrmNode::NodeNo)},
        {"Stac A", 50, 70, Text(&TOrmNode::StacA)},
        {"Stac B", 50, 50, Text(&TOrmNode::StacB)},
    });
}

TColumns<TOrmPort> PortColumns()
{
    return {
        {"System", 50, 120, Text(&TOrmPort::RSST)},
        {"Rack", 50, 50, Text(&TOrmPort::Rack)},
        {"Shelf", 50, 50, Number(&TOrmPort::SB).SortedAsText()},
        {"Sub Shelf", 50, 70, Number(&TOrmPort::SubShelf).SortedAsText()},
        {"Card", 50, 50, Number(&TOrmPort::CDFVR).SortedAsText()},
        {"Port", 50, 50, Number(&TOrmPort::PortPos).SortedAsText()},
        {"Direction", 60, 60, Text(&TOrmPort::GetPortDirText)},
        {"Term Type", 60, 80, Text(&TOrmPort::GetTermTypeText)},
        {"Custom Port", 60, 120, Text(&TOrmPort::CustPort)},
        {"Traffic", 60, 180, Text(&TOrmPort::GetTrafficName)},
        {"Patched To", 90, 220, Text(&TOrmPort::GetPatchedToLabelAndDescription)},
        {"To Port Label", 120, 120, Text(&TOrmPort::GetPatchedToLabel)},
        {"Notes", 150, 150, Text(&TOrmPort::Notes)},
        {"Created On", 120, 120, DateTime(&TOrmPort::CreatedOn)},
        {"Created By", 120, 80, Text(&TOrmPort::CreatedBy)},
        {"Edited On", 100, 120, DateTime(&TOrmPort::EditedOn)},
        {"Edited By", 70, 80, Text(&TOrmPort::EditedBy)},
        {"ID", 100, 80, Number(&TOrmPort::ID)},
        {"Node ID", 70, 80, Number(&TOrmPort::NodeID).SortedAsText()},
        {"To Port ID", 50, 80, Text(&TOrmPort::GetPatchedToIDText)},
        {"Traffic ID", 50, 80, Text(&TOrmPort::GetTrafficIDText)},
        {"Site ID", 50, 80, Number(&TOrmPort::SiteID).SortedAsText()},
        {"Port Label", 80, 150, Text(&TOrmPort::GetPortLabel)},
        {"Patch Label", 50, 120, Text(&TOrmPort::GetDescription)},
    };
}

// The system, the port's place, its kind, and the rest.
QColor PortColour(const TOrmPort&, int column)
{
    return column == 0 ? ThemeGrey : column <= 5 ? ThemeGreen : column <= 7 ? ThemeRed : ThemeBlue;
}

} // namespace

TSYSForm::TSYSForm(QWidget* parent)
    : TNodePage({enSYS, ptSYS, "vstSYSNodes", SystemColumns(), "vstSYSPorts", PortColumns()}, parent)
{
    setObjectName("SYSForm");
    FPorts->SetCellColours(PortColour);
    CreateSystemMenu();
    CreatePortMenu();
}

void TSYSForm::CreateSystemMenu()
{
    SetNodeMenu({
        .Add = NewEditAction({"act_NodeAdd", "Add System", "", TGlyph::Add},
                             [this] { return TSYSNodeAddEditDelete::ExecuteNew(this); }),
        .Edit = NewEditAction({"act_NodeEdit", "Edit System", "", TGlyph::Edit},
                              [this] { return TSYSNodeAddEditDelete::ExecuteEdit(this, SelectedNodeRec()); }),
        .Delete = NewEditAction({"act_NodeDelete", "Delete System", "", TGlyph::Delete},
                                [this] { return TSYSNodeAddEditDelete::ExecuteDelete(this, SelectedNodeRec()); }),
        .Labels = nullptr,
        .ResetGridName = "act_Node_ResetGrid",
    });
}

void TSYSForm::CreatePortMenu()
{
    const TPortCommands ports(*this, "act_", [this] { return GetSelectedPorts(); });
    QAction* add =
        NewEditAction({"act_Ports_Add", "Add Ports/s"}, [this] { return TSYSPortsAdd::Execute(this, ShownNodeRec()); });
    QAction* addSplitter = NewEditAction({"act_Ports_Add_Splitter", "Add Splitter Ports"},
                                         [this] { return TSYSPortsAdd_Splitter::Execute(this, ShownNodeRec()); });
    QAction* remove = ports.NewPortAction({"Ports_Delete", "Delete Port/s"}, TBatch_Port_Delete::Execute);
    QAction* subShelf = ports.NewPortAction({"Ports_Batch_SubShelf", "Sub-Shelf"}, TBatch_Port_SubShelf::Execute);
    QAction* custPort = ports.NewPortAction({"Ports_Batch_CustPort", "Custom Port"}, TBatch_Port_CustomPort::Execute);
    QAction* labels = NewTailLabelAction(*this, {"act_Patch_PrintLabels", "Print Patch Tail Labels"},
                                         [this] { return GetTailLabelPorts(GetSelectedPorts()); });
    QMenu* menu =
        NewMenu(this, "pum_Ports",
                {add,        remove,    Separator,      addSplitter,     Separator,       ports.TermType,
                 ports.Rack, ports.SB,  subShelf,       ports.CDFVR,     ports.Direction, ports.RemoteSTAC,
                 custPort,   Separator, ports.PatchAdd, ports.PatchMove, ports.PatchSwap, ports.PatchDelete,
                 Separator,  labels,    Separator,      ports.Traffic,   Separator,       act_Ports_ResetGrid});

    // It opens on an empty list too, where a system gets its first ports.
    connect(FPorts, &TRecordListBase::MenuRequested, this, [=, this](const QPoint& position) {
        const TPortArray selected = GetSelectedPorts();
        ports.Update(selected);
        for (QAction* action : {add, addSplitter})
            Allow(action);
        for (QAction* action : {remove, subShelf, custPort})
            Allow(action, !selected.empty());
        // Unlike the cable pages, this one offers these for ports without a patch too.
        Allow(ports.PatchMove, selected.size() == 1 || selected.size() == 2);
        Allow(ports.PatchSwap, selected.size() == 2);
        menu->popup(position);
    });
}

void TSYSForm::UpdatePortHeaders()
{
    SetShelfCaptions(FPorts->FirstShown(), SBColumn, CDFVRColumn);
}
