#include "editors/ifc/IFC.Cable.Add.h"

static TCableFields NewCableFields()
{
    const TTexts stacs = SiteData->GetStacs();
    const std::string here = CaptionIndex(stacs, SiteData->Site.SiteSTAC) >= 0 ? SiteData->Site.SiteSTAC : "";
    return {
        .StacA = NewFixedList("cb_StacA", stacs, here, csCaseInSensitive),
        .StacB = NewFixedList("cb_StacB", stacs, here, csCaseInSensitive),
        .NumberLabel = "TF Number",
        .Number = new TSpinEdit("se_NodeNo", SiteData->NextIfcNodeNo()),
        .Fibres = new TMirethComboBox("cb_NumPorts", NumPortsList, "48"),
        .Route = NewPickList("cb_Route", NodeRouteCaptions),
        .TypeLabel = NewLabel("lbl_Equipment", "Equipment"),
        .Type = new TMirethComboBox("cb_Equipment", SiteData->GetNodeTypes()),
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
