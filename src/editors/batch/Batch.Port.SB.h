// Sets the shelf or block of the selected ports.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_SB : public TBatchDialog<TBatch_Port_SB> {
public:
    TBatch_Port_SB(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    TSpinEdit* se_SB;
};
