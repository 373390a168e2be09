// Sets the direction of the selected ports.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_Direction : public TBatchDialog<TBatch_Port_Direction> {
public:
    TBatch_Port_Direction(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    QComboBox* cb_Direction;
};
