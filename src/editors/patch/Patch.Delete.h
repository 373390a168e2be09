// The dialog that removes the patches of some ports, at both ends and with their traffic.
#pragma once

#include "editors/patch/PatchDialog.h"

class TPatchDelete : public TPatchDialog {
public:
    static TModalResult Execute(QWidget* parent, const TPortArray& ports);

private:
    TPatchDelete(QWidget* parent, const TPortArray& ports);
    void OkClick() override;

    TPortArray FSourcePorts;
};
