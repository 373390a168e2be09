// The dialog that adds, edits or deletes a system.
#pragma once

#include "editors/page/RecordDialog.h"

class TSYSNodeAddEditDelete : public TRecordDialog {
public:
    static TModalResult ExecuteNew(QWidget* parent);
    static TModalResult ExecuteEdit(QWidget* parent, const TOrmNode* system);
    static TModalResult ExecuteDelete(QWidget* parent, const TOrmNode* system);

private:
    TSYSNodeAddEditDelete(QWidget* parent, TEditMode mode, const TOrmNode& system, const TSuggestions& types);
    void OkClick() override;

    const TOrmNode FSystem;
    QLineEdit* edt_NodeName;
    QComboBox* cb_NodeType;
    TMemo* mo_Notes;
};
