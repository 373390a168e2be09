// Gives the selected ports, which share one traffic, another one.
#pragma once

#include "editors/batch/BatchDialog.h"
#include "widgets/mirethComboBox.h"

class TBatch_Port_Traffic : public TBatchDialog<TBatch_Port_Traffic> {
public:
    static TModalResult Execute(QWidget* parent, const TPortArray& ports);

    TBatch_Port_Traffic(QWidget* parent, const TPortArray& ports);

private:
    void OkClick() override;

    TMirethComboBox* cb_Traffic;
};
