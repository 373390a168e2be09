// Sets the rack of the selected ports.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_Rack : public TBatchDialog<TBatch_Port_Rack> {
public:
    TBatch_Port_Rack(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    QLineEdit* edt_Rack;
};
