// The dialog that edits or deletes an OSP cable.
#pragma once

#include "editors/cable/CableDialog.h"

class TOSPCableEditDelete : public TCableEditDialog {
public:
    static TModalResult ExecuteEdit(QWidget* parent, const TOrmNode* cable);
    static TModalResult ExecuteDelete(QWidget* parent, const TOrmNode* cable);

private:
    TOSPCableEditDelete(QWidget* parent, TEditMode mode, const TOrmNode& cable);
};
