// The dialog that adds an IFC cable and both sides of its fibres.
#pragma once

#include "editors/cable/CableDialog.h"

class TIFCCableAdd : public TCableAddDialog {
public:
    static TModalResult Execute(QWidget* parent);

private:
    explicit TIFCCableAdd(QWidget* parent);
};
