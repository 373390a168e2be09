// The dialog that moves the patches of one or two ports to other ports.
#pragma once

#include "editors/patch/PatchDialog.h"
#include "editors/patch/TargetPicker.h"

class QCheckBox;

class TPatch_Move : public TPatchDialog {
public:
    static TModalResult Execute(QWidget* parent, const TPortArray& ports);

private:
    TPatch_Move(QWidget* parent, const TPortArray& ports);
    static QLabel* NewPortLine(const QString& name, const TOrmPort* port = nullptr);
    std::array<const TOrmPort*, 2> Targets() const;
    void ShowPreview();
    TResult<TPortPlan> Plan() const;
    void OkClick() override;

    const TOrmPort* FSourceA;
    const TOrmPort* FSourceB; // null with one source
    TTargetPicker* FPicker;
    QLabel* lbl_ToPortA;
    QLabel* lbl_ToPortB;
    QCheckBox* cb_Swap;
};
