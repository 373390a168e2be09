#include "editors/ifc/IFC.Cable.Add.h"

static TCableFields NewCableFields()
{
    const TSuggestions stacs = SiteData->GetStacs();
    const TSuggestions types = SiteData->GetNodeTypes();
    const std::string here = CaptionIndex(stacs.Texts, SiteData->Site.SiteSTAC) >= 0 ? SiteData->Site.SiteSTAC : "";
    return {
        .StacA = NewFixedList("cb_StacA", stacs.Texts, here, csCaseInSensitive),
        .StacB = NewFixedList("cb_StacB", stacs.Texts, here, csCaseInSensitive),
        .NumberLabel = "TF Number",
        .Number = new TSpinEdit("se_NodeNo", SiteData->NextIfcNodeNo()),
        .Fibres = new TMirethComboBox("cb_NumPorts", NumPortsList, "48"),
        .Route = NewPickList("cb_Route", NodeRouteCaptions),
        .TypeLabel = NewLabel("lbl_Equipment", "Equipment"),
        .Type = new TMirethComboBox("cb_Equipment", types.Texts),
        .ListNotes = {stacs.Note, types.Note},
    };
}

TModalResult TIFCCableAdd::Execute(QWidget* parent)
{
    return TIFCCableAdd(parent).ShowModal();
}

TIFCCableAdd::TIFCCableAdd(QWidget* parent)
    : TCableAddDialog(parent, "IFC Cable", enIFC, NewCableFields(), {ptIFC_OSP, ptIFC_EQU})
{
}
