// The dialog that adds an OSP cable and its fibres.
#pragma once

#include "editors/cable/CableDialog.h"

class TOSPCableAdd : public TCableAddDialog {
public:
    static TModalResult Execute(QWidget* parent);

private:
    explicit TOSPCableAdd(QWidget* parent);
    void LoadStacs();
};
