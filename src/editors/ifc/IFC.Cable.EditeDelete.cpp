#include "editors/ifc/IFC.Cable.EditeDelete.h"

TModalResult TIFCCableEditDelete::ExecuteEdit(QWidget* parent, const TOrmNode* cable)
{
    return cable ? TIFCCableEditDelete(parent, TEditMode::Edit, *cable).ShowModal() : RecordNotAssigned(parent);
}

TModalResult TIFCCableEditDelete::ExecuteDelete(QWidget* parent, const TOrmNode* cable)
{
    return cable ? TIFCCableEditDelete(parent, TEditMode::Delete, *cable).ShowModal() : RecordNotAssigned(parent);
}

TIFCCableEditDelete::TIFCCableEditDelete(QWidget* parent, TEditMode mode, const TOrmNode& cable)
    : TCableEditDialog(parent, mode, "IFC Cable", cable, NewLabel("lbl_Equipment", "Equipment"),
                       new TMirethComboBox("cb_Equipment", SiteData->GetNodeTypes(), cable.NodeType),
                       mode == TEditMode::Delete ? TDialogKeys::Escape : TDialogKeys::EnterAndEscape)
{
}
