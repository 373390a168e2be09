// Sets the termination of the selected ports.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_Termination : public TBatchDialog<TBatch_Port_Termination> {
public:
    TBatch_Port_Termination(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    QComboBox* cb_Termination;
};
