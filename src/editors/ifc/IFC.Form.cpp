#include "editors/ifc/IFC.Form.h"

#include "editors/ifc/IFC.Cable.Add.h"
#include "editors/ifc/IFC.Cable.EditeDelete.h"
#include "editors/page/PortCommands.h"
#include "outputs/labels/IFC.Labels.Select.h"

namespace {

// The same cell, of the row's equipment side.
TCell<TOrmPort> Equ(const TCell<TOrmPort>& cell)
{
    return {[text = cell.Text](const TOrmPort& port) { return port.Partner ? text(*port.Partner) : ""; },
            [key = cell.Key](const TOrmPort& port) { return port.Partner ? key(*port.Partner) : TSortKey(); }};
}

// A column of one side's, as that side shows it: the OSP side is the row's port, the equipment side its partner.
TColumn<TOrmPort> OnSide(TColumn<TOrmPort> column, TFibreSide side)
{
    column.Side = int(side);
    column.Band = side == TFibreSide::Osp ? TBand::Green : TBand::Red;
    if (side == TFibreSide::Equipment) {
        column.Cell = Equ(column.Cell);
        if (const auto captionOf = column.CaptionOf)
            column.CaptionOf = [captionOf](const TOrmPort& port) {
                return port.Partner ? captionOf(*port.Partner) : "";
            };
    }
    return column;
}

std::string SystemText(const TOrmPort& port)
{
    return port.TrafficRow ? SiteData->SysPortText(port.TrafficID) : "";
}

TColumns<TOrmPort> FibreColumns(const TColumns<TOrmPort>& side)
{
    using enum TAlign;
    const TCell<TOrmPort> patchedToID = Text(&TOrmPort::GetPatchedToIDText).SortedBy(&TOrmPort::PatchedToID);
    const TCell<TOrmPort> trafficID = Text(&TOrmPort::GetTrafficIDText).SortedBy(&TOrmPort::TrafficID);
    const TColumns<TOrmPort> rest = {
        {"System", 120, 160, Text(&SystemText)},
        {"Created On (OSP)", 100, 120, DateTime(&TOrmPort::CreatedOn)},
        {"Created By (OSP)", 70, 80, Text(&TOrmPort::CreatedBy)},
        {"Edited On (OSP)", 100, 120, DateTime(&TOrmPort::EditedOn)},
        {"Edited By (OSP)", 70, 80, Text(&TOrmPort::EditedBy)},
        {"ID (OSP)", 50, 80, Number(&TOrmPort::ID), Centre},
        {"Port Label (OSP)", 80, 150, Text(&TOrmPort::GetPortLabel)},
        {"To Port Label (OSP)", 100, 150, Text(&TOrmPort::GetDescription)},
        {"Patched To ID (OSP)", 80, 80, patchedToID, Centre},
        {"Traffic ID (OSP)", 50, 80, trafficID, Centre},
        {"Created On (EQU)", 100, 120, Equ(DateTime(&TOrmPort::CreatedOn))},
        {"Created By (EQU)", 70, 80, Equ(Text(&TOrmPort::CreatedBy))},
        {"Edited On (EQU)", 100, 120, Equ(DateTime(&TOrmPort::EditedOn))},
        {"Edited By (EQU)", 70, 80, Equ(Text(&TOrmPort::EditedBy))},
        {"ID (EQU)", 50, 80, Equ(Number(&TOrmPort::ID)), Centre},
        {"Port Label (EQU)", 80, 150, Equ(Text(&TOrmPort::GetPortLabel))},
        {"To Port Label (EQU)", 100, 150, Equ(Text(&TOrmPort::GetDescription))},
        {"Patched To ID (EQU)", 80, 80, Equ(patchedToID), Centre},
        {"Traffic ID (EQU)", 50, 80, Equ(trafficID), Centre},
        {"Node ID", 50, 80, Number(&TOrmPort::NodeID), Centre},
        {"Site ID", 50, 80, Number(&TOrmPort::SiteID)},
    };

    // The fibre's number, its two sides, and the rest.
    TColumns<TOrmPort> columns = {{"Fiber No", 50, 70, Number(&TOrmPort::PortNo), Centre, TBand::Grey}};
    for (const TFibreSide fibreSide : {TFibreSide::Osp, TFibreSide::Equipment}) {
        for (const TColumn<TOrmPort>& column : side)
            columns.push_back(OnSide(column, fibreSide));
    }
    for (TColumn<TOrmPort> column : rest) {
        column.Band = TBand::Blue;
        columns.push_back(column);
    }
    return columns;
}

} // namespace

TPortArray GetTailLabelPorts(const TPortArray& fibres, TFibreSide side)
{
    TPortArray ports;
    for (const TOrmPort* fibre : fibres) {
        if (side != TFibreSide::Equipment)
            ports.push_back(fibre);
        if (side != TFibreSide::Osp && fibre->Partner)
            ports.push_back(fibre->Partner);
    }
    return GetTailLabelPorts(ports);
}

TColumns<TOrmPort> FibreSideColumns()
{
    using enum TAlign;
    return {
        {"Shelf Type", 50, 70, Text(&TOrmPort::GetShelfTypeText), Centre},
        {"Rack", 50, 70, Text(&TOrmPort::Rack), Centre},
        {"Shelf", 50, 50, Number(&TOrmPort::SB), Centre, TBand::None, &TOrmPort::GetSBText},
        {"Draw", 50, 50, Number(&TOrmPort::CDFVR), Centre, TBand::None, &TOrmPort::GetCDFVRText},
        {"Position", 60, 60, Number(&TOrmPort::PortPos), Centre},
        {"Term Type", 50, 70, Text(&TOrmPort::GetTermTypeText), Centre},
        {"Traffic", 120, 180, Text(&TOrmPort::GetTrafficName)},
        {"Patched To", 150, 220, Text(&TOrmPort::GetPatchedToLabelAndDescription)},
        {"Notes", 120, 150, Text(&TOrmPort::Notes)},
    };
}

TIFCForm::TIFCForm(QWidget* parent, const TColumns<TOrmPort>& sideColumns)
    : TNodePage({enIFC, ptIFC_OSP, "vstIFCNodes", CableColumns(), "vstIFCPorts", FibreColumns(sideColumns)}, parent),
      StatusBar1(NewStatusBar())
{
    setObjectName("IFCForm");
    PortPane->addWidget(StatusBar1);
    FNodes->SetRowColours(RouteColour);
    CreateCableMenu();

    using enum TFibreSide;
    QAction* both = NewSideLabelAction({"act_Patch_BOTH_PrintLabels", "Print Both Sides Tail Labels"}, Both);
    CreatePortMenu(Osp, NewSideLabelAction({"act_Patch_OSP_PrintLabels", "Print OSP Side Tail Labels"}, Osp), both);
    CreatePortMenu(Equipment,
                   NewSideLabelAction({"act_Patch_SYS_PrintLabels", "Print EQU Side Tail Labels"}, Equipment), both);
}

void TIFCForm::CreateCableMenu()
{
    SetNodeMenu({
        .Add = NewEditAction({"act_CableAdd", "Add IFC Cable", "Add a new cable", TGlyph::Add},
                             [this] { return TIFCCableAdd::Execute(this); }),
        .Edit = NewEditAction({"act_CableEdit", "Edit IFC Cable", "Edit the selected cable", TGlyph::Edit},
                              [this] { return TIFCCableEditDelete::ExecuteEdit(this, SelectedNodeRec()); }),
        .Delete = NewEditAction({"act_CableDelete", "Delete IFC Cable", "Delete the selected cable", TGlyph::Delete},
                                [this] {
                                    return RefusePatchedCable()
                                               ? mrAbort
                                               : TIFCCableEditDelete::ExecuteDelete(this, SelectedNodeRec());
                                }),
        .Labels = NewAction(this, {"act_IFCLabelsSelect", "Print IFC Cable Labels"},
                            [this] { TIFCLabelsSelect::ShowLabelsSelect(this, GetSelectedNodes()); }),
        .ResetGridName = "act_Cable_ResetGrid",
    });
}

QAction* TIFCForm::NewSideLabelAction(const TCommand& command, TFibreSide side)
{
    return NewTailLabelAction(*this, command, [this, side] { return GetTailLabelPorts(GetSelectedPorts(), side); });
}

void TIFCForm::CreatePortMenu(TFibreSide side, QAction* sideLabels, QAction* bothLabels)
{
    const bool osp = side == TFibreSide::Osp;
    const auto selection = [this, osp] { return osp ? GetSelectedPorts() : GetSelectedEquPorts(); };
    const TPortCommands ports(*this, osp ? "act_OS_" : "act_EQ_", selection);
    auto* title = new QAction(osp ? "-- OSP Side --" : "-- EQU Side --", this);
    title->setEnabled(false);

    QMenu* menu = NewMenu(this, osp ? "pum_IFC_OS_Ports" : "pum_IFC_EQ_Ports",
                          {title,           ports.TermType,   ports.Rack,        ports.SB,  ports.CDFVR,
                           ports.Direction, ports.RemoteSTAC, ports.Notes,       Separator, ports.PatchAdd,
                           ports.PatchMove, ports.PatchSwap,  ports.PatchDelete, Separator, ports.Traffic,
                           Separator,       sideLabels,       bothLabels,        Separator, act_Ports_ResetGrid});
    connect(FPorts, &TRecordListBase::MenuRequested, this, [=, this](const QPoint& position, int column) {
        if (FPorts->SideOf(column) != int(side))
            return;
        if (const TPortArray selected = selection(); !selected.empty()) {
            ports.Update(selected);
            menu->popup(position);
        }
    });
}

TPortArray TIFCForm::GetSelectedEquPorts()
{
    TPortArray partners;
    for (const TOrmPort* fibre : GetSelectedPorts()) {
        if (!fibre->Partner) {
            ShowError(this, "Port<-->Equ Port Mismatch. List cleared.");
            return {};
        }
        partners.push_back(fibre->Partner);
    }
    return partners;
}

void TIFCForm::UpdatePortHeaders()
{
    StatusBar1->showMessage(Format("Ports = %d", FPorts->ShownCount()));
    TNodePage::UpdatePortHeaders();
}
