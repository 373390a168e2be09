#include "editors/ifc/IFC.Cable.EditeDelete.h"

TModalResult TIFCCableEditDelete::ExecuteEdit(QWidget* parent, const TOrmNode* cable)
{
    return cable ? TIFCCableEditDelete(parent, TEditMode::Edit, *cable, SiteData->GetNodeTypes()).ShowModal()
                 : RecordNotAssigned(parent);
}

TModalResult TIFCCableEditDelete::ExecuteDelete(QWidget* parent, const TOrmNode* cable)
{
    return cable ? TIFCCableEditDelete(parent, TEditMode::Delete, *cable, SiteData->GetNodeTypes()).ShowModal()
                 : RecordNotAssigned(parent);
}

TIFCCableEditDelete::TIFCCableEditDelete(QWidget* parent, TEditMode mode, const TOrmNode& cable,
                                         const TSuggestions& types)
    : TCableEditDialog(parent, mode, "IFC Cable", cable, NewLabel("lbl_Equipment", "Equipment"),
                       new TMirethComboBox("cb_Equipment", types.Texts, cable.NodeType), types.Note,
                       mode == TEditMode::Delete ? TDialogKeys::Escape : TDialogKeys::EnterAndEscape)
{
}
