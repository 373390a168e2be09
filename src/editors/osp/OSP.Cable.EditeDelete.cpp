#include "editors/osp/OSP.Cable.EditeDelete.h"

TModalResult TOSPCableEditDelete::ExecuteEdit(QWidget* parent, const TOrmNode* cable)
{
    return cable ? TOSPCableEditDelete(parent, TEditMode::Edit, *cable).ShowModal() : RecordNotAssigned(parent);
}

TModalResult TOSPCableEditDelete::ExecuteDelete(QWidget* parent, const TOrmNode* cable)
{
    return cable ? TOSPCableEditDelete(parent, TEditMode::Delete, *cable).ShowModal() : RecordNotAssigned(parent);
}

TOSPCableEditDelete::TOSPCableEditDelete(QWidget* parent, TEditMode mode, const TOrmNode& cable)
    : TCableEditDialog(parent, mode, "Optic Cable", cable, NewLabel("lbl_CableType", "Cable Type"),
                       new TMirethComboBox("cb_CableType", CableTypeList, cable.NodeType))
{
}
