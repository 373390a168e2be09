// Sets the remote STAC of the selected ports, and the distance to it.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_RemoteStac : public TBatchDialog<TBatch_Port_RemoteStac> {
public:
    TBatch_Port_RemoteStac(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    QLineEdit* edt_RemoteStac;
    TDistanceEdit* fsex_Distance;
};
