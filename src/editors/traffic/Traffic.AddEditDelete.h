// The dialog that adds, edits or deletes a traffic record.
#pragma once

#include "editors/page/RecordDialog.h"

class Tfrm_Traffic_AddEditDelete : public TRecordDialog {
public:
    static TModalResult ExecuteNew(QWidget* parent);
    static TModalResult ExecuteEdit(QWidget* parent, const TOrmTraffic& traffic);
    static TModalResult ExecuteDelete(QWidget* parent, const TOrmTraffic& traffic);

private:
    Tfrm_Traffic_AddEditDelete(QWidget* parent, TEditMode mode, const TOrmTraffic& traffic);
    void OkClick() override;

    const TOrmTraffic FTraffic;
    QLineEdit* edt_TrafficName;
    QLineEdit* edt_CircuitName;
    TMemo* mmo_Notes;
};
