// The window in which labels are looked over and printed.
#pragma once

#include "platform/report/Report.h"
#include "widgets/Dialog.h"

class TLabelsPreview : public TDialog {
public:
    static void ShowReport(QWidget* parent, const TReport& report);

private:
    TLabelsPreview(QWidget* parent, const TReport& report);

    // Prints, and stays open for another try.
    void OkClick() override;

    const TReport& FReport;
};
