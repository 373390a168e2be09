#include "editors/sys/SYS.Ports.Add.h"

#include "editors/page/Entries.h"
#include "widgets/mirethComboBox.h"

TModalResult TSYSPortsAdd::Execute(QWidget* parent, const TOrmNode* system)
{
    if (!system)
        return RecordNotAssigned(parent);
    TSYSPortsAdd dialog(parent, *system, SysAddPortsState);
    const TModalResult result = dialog.ShowModal();
    SysAddPortsState = dialog.Entries();
    return result;
}

TSYSPortsAdd::TSYSPortsAdd(QWidget* parent, const TOrmNode& system, const TSysAddPorts_State& state)
    : TDialog(parent, "Add System Ports", "Add", TDialogKeys::None), FSystem(system),
      cxte_Rack(NewUpperCaseEdit("cxte_Rack", state.Rack)), cxse_Shelf(NewSpinEdit("cxse_Shelf", state.Shelf)),
      cxse_SubShelf(NewSpinEdit("cxse_SubShelf", state.SubShelf)), cxse_Card(NewSpinEdit("cxse_Card", state.Card)),
      cxse_FirstPort(NewSpinEdit("cxse_FirstPort", state.FirstPort)),
      cxse_NumPorts(NewSpinEdit("cxse_NumPorts", state.NumPorts)),
      cxte_CustPort(NewUpperCaseEdit("cxte_CustPort", state.CustPort)),
      cxcb_PortType(new TMirethComboBox("cxcb_PortType", PortKindCaptions, state.PortType)),
      cxcb_TermType(new TMirethComboBox("cxcb_TermType", TermTypeCaptions, state.TermType)),
      cxm_Notes(new TMemo("cxm_Notes", state.Notes))
{
    cxte_Rack->setPlaceholderText("5A6");
    cxse_SubShelf->setToolTip(SubShelfHint);
    cxse_FirstPort->setToolTip(PortRunHint);
    cxse_NumPorts->setToolTip(PortRunHint);
    cxte_CustPort->setToolTip(
        "Ignores all fields above - Complete port information must be entered. Empty this to use above fields.");
    Body->addLayout(NewForm({
        {NewLabel("lbl_Rack", "Rack"), cxte_Rack},
        {NewLabel("lbl_Shelf", "Shelf"), cxse_Shelf},
        {NewLabel("lbl_SubShelf", "Sub-Shelf"), cxse_SubShelf},
        {NewLabel("lbl_Card", "Card"), cxse_Card},
        {NewLabel("lbl_FirstPort", "First Port"), cxse_FirstPort},
        {NewLabel("lbl_NumPorts", "Num Ports"), cxse_NumPorts},
        {NewLabel("lbl_CustPort", "Custom Port"), cxte_CustPort},
        {NewLabel("lbl_PortType", "Port Type"), cxcb_PortType},
        {NewLabel("lbl_TermType", "Termination"), cxcb_TermType},
        {NewLabel("lbl_Notes", "Notes"), cxm_Notes},
    }));
}

TSysAddPorts_State TSYSPortsAdd::Entries() const
{
    return {.Rack = TextOf(cxte_Rack),
            .Shelf = cxse_Shelf->value(),
            .SubShelf = cxse_SubShelf->value(),
            .Card = cxse_Card->value(),
            .FirstPort = cxse_FirstPort->value(),
            .NumPorts = cxse_NumPorts->value(),
            .CustPort = TextOf(cxte_CustPort),
            .PortType = TextOf(cxcb_PortType),
            .TermType = TextOf(cxcb_TermType),
            .Notes = cxm_Notes->Text()};
}

void TSYSPortsAdd::OkClick()
{
    const TSysAddPorts_State entries = Entries();
    TOrmPort port = NewSystemPort(FSystem, entries.Notes, SiteData->User.UName);
    TPortKind kind = pkPair;
    if (!ReadCaption(cxcb_PortType, PortKindCaptions, kind) ||
        !ReadCaption(cxcb_TermType, TermTypeCaptions, port.TermType))
        return;
    const TResult<TPortPlan> plan = BuildSystemPorts(port, kind, entries);
    if (!plan)
        return RefuseEntry(Qs(plan.Failure().Message), cxse_NumPorts);

    if (entries.CustPort.empty())
        Succeeded(this, StorePorts(SiteData->Client, *plan), "Failed to add system ports");
    else
        AddCustomPort(*plan);
    done(mrOk); // after a failure too: the refresh shows what was stored
}

void TSYSPortsAdd::AddCustomPort(const TPortPlan& rows)
{
    for (const TPortWrite& write : rows) {
        if (!Succeeded(this, SiteData->Client.Add(write.Row), "Failed to add custom port"))
            return;
    }
}
