// The dialog that exchanges the patches of two ports.
#pragma once

#include "editors/patch/PatchDialog.h"

class TPatchSwap : public TPatchDialog {
public:
    static TModalResult Execute(QWidget* parent, const TPortArray& ports);

private:
    TPatchSwap(QWidget* parent, const TOrmPort& portA, const TOrmPort& portB);
    void OkClick() override;

    const TOrmPort& FPortA;
    const TOrmPort& FPortB;
};
