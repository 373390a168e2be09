// Sets the sub-shelf of the selected system ports; -1 is none.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_SubShelf : public TBatchDialog<TBatch_Port_SubShelf> {
public:
    TBatch_Port_SubShelf(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    TSpinEdit* se_SubShelf;
};
