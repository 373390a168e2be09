// Sets the notes of the selected ports.
#pragma once

#include "editors/batch/BatchDialog.h"

class TBatch_Port_Notes : public TBatchDialog<TBatch_Port_Notes> {
public:
    TBatch_Port_Notes(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    TMemo* mmo_Notes;
};
