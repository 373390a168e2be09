// The dialog that edits or deletes an IFC cable.
#pragma once

#include "editors/cable/CableDialog.h"

class TIFCCableEditDelete : public TCableEditDialog {
public:
    static TModalResult ExecuteEdit(QWidget* parent, const TOrmNode* cable);
    static TModalResult ExecuteDelete(QWidget* parent, const TOrmNode* cable);

private:
    TIFCCableEditDelete(QWidget* parent, TEditMode mode, const TOrmNode& cable, const TSuggestions& types);
};
