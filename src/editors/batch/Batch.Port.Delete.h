// Lists the selected system ports, and deletes them.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_Delete : public TBatchDialog<TBatch_Port_Delete> {
public:
    TBatch_Port_Delete(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;
};
