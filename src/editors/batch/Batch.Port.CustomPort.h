// Sets the custom designation of the selected system ports.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_CustomPort : public TBatchDialog<TBatch_Port_CustomPort> {
public:
    TBatch_Port_CustomPort(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    QLineEdit* edt_CustomPort;
};
