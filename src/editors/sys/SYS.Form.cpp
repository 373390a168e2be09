#include "editors/sys/SYS.Form.h"

#include "editors/batch/Batch.Port.CustomPort.h"
#include "editors/batch/Batch.Port.Delete.h"
#include "editors/batch/Batch.Port.SubShelf.h"
#include "editors/page/PortCommands.h"
#include "editors/sys/SYS.Node.AddEditDelete.h"
#include "editors/sys/SYS.Ports.Add.Splitter.h"
#include "editors/sys/SYS.Ports.Add.h"

namespace {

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

// The system, the port's place, its kind, and the rest.
TColumns<TOrmPort> PortColumns()
{
    using enum TAlign;
    using enum TBand;
    return {
        {"System", 50, 120, Text(&TOrmPort::RSST), Left, Grey},
        {"Rack", 50, 50, Text(&TOrmPort::Rack), Left, Green},
        {"Shelf", 50, 50, Number(&TOrmPort::SB).SortedAsText(), Left, Green, &TOrmPort::GetSBText},
        {"Sub Shelf", 50, 70, Number(&TOrmPort::SubShelf).SortedAsText(), Left, Green},
        {"Card", 50, 50, Number(&TOrmPort::CDFVR).SortedAsText(), Left, Green, &TOrmPort::GetCDFVRText},
        {"Port", 50, 50, Number(&TOrmPort::PortPos).SortedAsText(), Left, Green},
        {"Direction", 60, 60, Text(&TOrmPort::GetPortDirText), Left, Red},
        {"Term Type", 60, 80, Text(&TOrmPort::GetTermTypeText), Left, Red},
        {"Custom Port", 60, 120, Text(&TOrmPort::CustPort), Left, Blue},
        {"Traffic", 60, 180, Text(&TOrmPort::GetTrafficName), Left, Blue},
        {"Patched To", 90, 220, Text(&TOrmPort::GetPatchedToLabelAndDescription), Left, Blue},
        {"To Port Label", 120, 120, Text(&TOrmPort::GetPatchedToLabel), Left, Blue},
        {"Notes", 150, 150, Text(&TOrmPort::Notes), Left, Blue},
        {"Created On", 120, 120, DateTime(&TOrmPort::CreatedOn), Left, Blue},
        {"Created By", 120, 80, Text(&TOrmPort::CreatedBy), Left, Blue},
        {"Edited On", 100, 120, DateTime(&TOrmPort::EditedOn), Left, Blue},
        {"Edited By", 70, 80, Text(&TOrmPort::EditedBy), Left, Blue},
        {"ID", 100, 80, Number(&TOrmPort::ID), Left, Blue},
        {"Node ID", 70, 80, Number(&TOrmPort::NodeID).SortedAsText(), Left, Blue},
        {"To Port ID", 50, 80, Text(&TOrmPort::GetPatchedToIDText), Left, Blue},
        {"Traffic ID", 50, 80, Text(&TOrmPort::GetTrafficIDText), Left, Blue},
        {"Site ID", 50, 80, Number(&TOrmPort::SiteID).SortedAsText(), Left, Blue},
        {"Port Label", 80, 150, Text(&TOrmPort::GetPortLabel), Left, Blue},
        {"Patch Label", 50, 120, Text(&TOrmPort::GetDescription), Left, Blue},
    };
}

} // namespace

TSYSForm::TSYSForm(QWidget* parent)
    : TNodePage({enSYS, ptSYS, "vstSYSNodes", SystemColumns(), "vstSYSPorts", PortColumns()}, parent)
{
    setObjectName("SYSForm");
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
