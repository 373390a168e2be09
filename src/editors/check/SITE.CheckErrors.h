// The dialog that checks the current site and shows what is wrong with it. It changes nothing.
#pragma once

#include "widgets/Dialog.h"

class TFindingsModel;

class Tfrm_Site_CheckErrors : public TDialog {
public:
    static TModalResult Execute(QWidget* parent);

private:
    explicit Tfrm_Site_CheckErrors(QWidget* parent);
    void OkClick() override;

    TFindingsModel* FFindings;
};
