#include "editors/osp/OSP.Cable.Add.h"

#include "editors/site/SITE.AddEditDelete.h"

static TCableFields NewCableFields()
{
    return {
        .StacA = NewFixedList("cb_STACA", {}, "", csCaseInSensitive),
        .StacB = NewFixedList("cb_STACB", {}, "", csCaseInSensitive),
        .Number = new TSpinEdit("se_CableNo", 0),
        .Fibres = new TMirethComboBox("cb_NumFibres", NumFibresList),
        .Route = NewPickList("cb_Route", NodeRouteCaptions),
        .TypeLabel = NewLabel("lbl_CableType", "Cable Type"),
        .Type = NewPickList("cb_CableType", CableTypeList),
    };
}

TModalResult TOSPCableAdd::Execute(QWidget* parent)
{
    return TOSPCableAdd(parent).ShowModal();
}

TOSPCableAdd::TOSPCableAdd(QWidget* parent) : TCableAddDialog(parent, "Optic Cable", enOSP, NewCableFields(), {ptOSP})
{
    QPushButton* addSite = NewButton("btn_AddSite", "Add Site", TGlyph::Add);
    addSite->setFocusPolicy(Qt::NoFocus);
    CableGrid->addWidget(addSite, CableGrid->rowCount(), 1);
    OnClick(addSite, [this] {
        if (Tfrm_Site_AddEditDelete::ExecuteNew(this) == mrOk)
            LoadStacs();
    });
    LoadStacs();
}

void TOSPCableAdd::LoadStacs()
{
    const TSuggestions stacs = SiteData->GetStacs();
    FFields.StacA->SetItems(stacs.Texts);
    FFields.StacB->SetItems(stacs.Texts);
    SetListNote(lbl_ListNote, {stacs.Note});
}
