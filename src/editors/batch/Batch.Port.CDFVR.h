// Sets the card, drawer, face plate, vertical or row of the selected ports.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_CDFVR : public TBatchDialog<TBatch_Port_CDFVR> {
public:
    TBatch_Port_CDFVR(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    TSpinEdit* se_CDFVR;
};
