#include "editors/osp/OSP.Form.h"

#include "editors/osp/OSP.Cable.Add.h"
#include "editors/osp/OSP.Cable.EditeDelete.h"
#include "editors/page/PortCommands.h"
#include "outputs/labels/OSP.Labels.Select.h"

namespace {

// The number, the place on the frame, the remote end, and the rest.
TColumns<TOrmPort> FibreColumns()
{
    using enum TAlign;
    using enum TBand;
    const auto sbWord = &TOrmPort::GetSBText, cdfvrWord = &TOrmPort::GetCDFVRText;
    return {
        {"Fiber No", 50, 70, Number(&TOrmPort::PortNo), Centre, Grey},
        {"Term Type", 50, 70, Text(&TOrmPort::GetTermTypeText), Centre, Green},
        {"Shelf Type", 50, 70, Text(&TOrmPort::GetShelfTypeText), Centre, Green},
        {"Rack", 50, 70, Text(&TOrmPort::Rack), Centre, Green},
        {"Shelf", 50, 50, Number(&TOrmPort::SB), Centre, Green, sbWord},
        {"Draw", 50, 50, Number(&TOrmPort::CDFVR), Centre, Green, cdfvrWord},
        {"Position", 60, 60, Number(&TOrmPort::PortPos), Centre, Green},
        {"Direction", 60, 60, Text(&TOrmPort::GetPortDirText), Centre, Green},
        {"Remote STAC", 60, 90, Text(&TOrmPort::RSST), Centre, Red},
        {"Distance", 60, 80, Decimal(&TOrmPort::Distance), Centre, Red},
        {"Custom Port", 90, 120, Text(&TOrmPort::CustPort), Left, Blue},
        {"Traffic", 120, 180, Text(&TOrmPort::GetTrafficName), Left, Blue},
        {"Patched To", 150, 220, Text(&TOrmPort::GetPatchedToLabelAndDescription), Left, Blue},
        {"System", 120, 120, Text(&TOrmPort::GetTrafficSysPort), Left, Blue},
        {"Notes", 120, 150, Text(&TOrmPort::Notes), Left, Blue},
        {"Created On", 100, 120, DateTime(&TOrmPort::CreatedOn), Left, Blue},
        {"Created By", 70, 80, Text(&TOrmPort::CreatedBy), Left, Blue},
        {"Edited On", 100, 120, DateTime(&TOrmPort::EditedOn), Left, Blue},
        {"Edited By", 70, 80, Text(&TOrmPort::EditedBy), Left, Blue},
        {"ID", 50, 80, Number(&TOrmPort::ID), Centre, Blue},
        {"Node ID", 50, 80, Number(&TOrmPort::NodeID), Centre, Blue},
        {"Patched To ID", 80, 80, Text(&TOrmPort::GetPatchedToIDText).SortedBy(&TOrmPort::PatchedToID), Centre, Blue},
        {"Traffic ID", 50, 80, Text(&TOrmPort::GetTrafficIDText).SortedBy(&TOrmPort::TrafficID), Centre, Blue},
        {"Site ID", 50, 80, Number(&TOrmPort::SiteID), Left, Blue},
        {"Port Label", 80, 150, Text(&TOrmPort::GetPortLabel), Left, Blue},
        {"Patch Label", 100, 120, Text(&TOrmPort::GetDescription), Left, Blue},
        {"To Port Label", 100, 120, Text(&TOrmPort::GetPatchedToLabel), Left, Blue},
    };
}

} // namespace

TOSPForm::TOSPForm(QWidget* parent)
    : TNodePage({enOSP, ptOSP, "vstOSPNodes", CableColumns(), "vstOSPPorts", FibreColumns()}, parent)
{
    setObjectName("OSPForm");
    FNodes->SetRowColours(RouteColour);
    CreateCableMenu();
    CreatePortMenu();
}

void TOSPForm::CreateCableMenu()
{
    SetNodeMenu({
        .Add = NewEditAction({"act_CableAdd", "Add Optic Cable", "Add a new cable", TGlyph::Add},
                             [this] { return TOSPCableAdd::Execute(this); }),
        .Edit = NewEditAction({"act_CableEdit", "Edit Optic Cable", "Edit the selected cable", TGlyph::Edit},
                              [this] { return TOSPCableEditDelete::ExecuteEdit(this, SelectedNodeRec()); }),
        .Delete = NewEditAction({"act_CableDelete", "Delete Optic Cable", "Delete the selected cable", TGlyph::Delete},
                                [this] {
                                    return RefusePatchedCable()
                                               ? mrAbort
                                               : TOSPCableEditDelete::ExecuteDelete(this, SelectedNodeRec());
                                }),
        // The labels are read from the server, so the page is brought up to date with them.
        .Labels = NewAction(this, {"act_CableLabels", "Print OSP Cable Labels"},
                            [this] {
                                if (Tfrm_PrintOSPLabelsSelect::ShowLabelsSelect(this, GetSelectedNodes()) == mrOk)
                                    emit RefreshRequested();
                            }),
        .ResetGridName = "act_Cable_ResetGrid",
    });
}

void TOSPForm::CreatePortMenu()
{
    const TPortCommands ports(*this, "act_", [this] { return GetSelectedPorts(); });
    QAction* labels = NewTailLabelAction(*this, {"act_Patch_PrintLabels", "Print Patch Tail Labels"},
                                         [this] { return GetTailLabelPorts(GetSelectedPorts()); });
    QMenu* menu = NewMenu(this, "pum_Ports",
                          {ports.TermType, ports.Rack, ports.SB, ports.CDFVR, ports.Direction, ports.RemoteSTAC,
                           ports.Notes, Separator, ports.PatchAdd, ports.PatchMove, ports.PatchSwap, ports.PatchDelete,
                           Separator, labels, Separator, ports.Traffic, Separator, act_Ports_ResetGrid});
    connect(FPorts, &TRecordListBase::MenuRequested, this, [this, ports, menu](const QPoint& position) {
        if (const TPortArray selected = GetSelectedPorts(); !selected.empty()) {
            ports.Update(selected);
            menu->popup(position);
        }
    });
}
