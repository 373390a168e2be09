#include "editors/sys/SYS.Ports.Add.h"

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
      cxte_Rack(NewUpperCaseEdit("cxte_Rack", state.Rack)), cxse_Shelf(new TSpinEdit("cxse_Shelf", state.Shelf)),
      cxse_SubShelf(new TSpinEdit("cxse_SubShelf", state.SubShelf)), cxse_Card(new TSpinEdit("cxse_Card", state.Card)),
      cxse_FirstPort(new TSpinEdit("cxse_FirstPort", state.FirstPort)),
      cxse_NumPorts(new TSpinEdit("cxse_NumPorts", state.NumPorts)),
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
    const auto number = [](const TSpinEdit* editor, int last) { return Narrowed(editor->Value()).ValueOr(last); };
    return {.Rack = TextOf(cxte_Rack),
            .Shelf = number(cxse_Shelf, SysAddPortsState.Shelf),
            .SubShelf = number(cxse_SubShelf, SysAddPortsState.SubShelf),
            .Card = number(cxse_Card, SysAddPortsState.Card),
            .FirstPort = number(cxse_FirstPort, SysAddPortsState.FirstPort),
            .NumPorts = number(cxse_NumPorts, SysAddPortsState.NumPorts),
            .CustPort = TextOf(cxte_CustPort),
            .PortType = TextOf(cxcb_PortType),
            .TermType = TextOf(cxcb_TermType),
            .Notes = cxm_Notes->Text()};
}

bool TSYSPortsAdd::ReadRun(TSysAddPorts_State& entries) const
{
    return ReadNumber(cxse_Shelf, entries.Shelf) && ReadNumber(cxse_SubShelf, entries.SubShelf) &&
           ReadNumber(cxse_Card, entries.Card) && ReadNumber(cxse_FirstPort, entries.FirstPort) &&
           ReadNumber(cxse_NumPorts, entries.NumPorts);
}

void TSYSPortsAdd::OkClick()
{
    TSysAddPorts_State entries = Entries();
    if (entries.CustPort.empty() && !ReadRun(entries)) // a custom port ignores the numbers
        return;
    TOrmPort port = NewSystemPort(FSystem, entries.Notes, SiteData->User.UName);
    TPortKind kind = pkPair;
    if (!ReadCaption(cxcb_PortType, PortKindCaptions, kind) ||
        !ReadCaption(cxcb_TermType, TermTypeCaptions, port.TermType))
        return;
    const TResult<TPortPlan> plan = BuildSystemPorts(port, kind, entries);
    if (!plan)
        return RefuseEntry(Qs(plan.Failure().Message), cxse_NumPorts);

    if (entries.CustPort.empty())
        Succeeded(this, StorePlan(*SiteData, *plan), "Failed to add system ports");
    else
        Succeeded(this, AddCustomPort(*plan), "Failed to add custom port");
    done(mrOk); // after a failure too: the refresh shows what was stored
}

TStatus TSYSPortsAdd::AddCustomPort(const TPortPlan& rows)
{
    TStatus status = CheckPlan(*SiteData, rows);
    for (const TPortWrite& write : rows) {
        if (status)
            status = SiteData->Client.Add(write.Row).Status();
    }
    return status;
}
