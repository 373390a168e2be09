// Tail labels and legends for patched ports.
#pragma once

#include "model/Model.Ports.h"
#include "outputs/labels/LabelsDialog.h"

class TLabelsPatchTailsSelect : public TLabelsDialog {
public:
    // After OK, says how much tape the labels take.
    static TModalResult ShowLabelsSelect(QWidget* parent, const TPortArray& ports);

private:
    TLabelsPatchTailsSelect(QWidget* parent, TPortArray ports);
    void BuildLabels() override;

    TPortArray FPorts;
    QCheckBox* chbx_Tails = AddCheckBox("chbx_Tails", "Tails");
    QCheckBox* chbx_Legends = AddCheckBox("chbx_Legends", "Legends");
    QCheckBox* chbx_LegendsSystem = AddCheckBox("chbx_LegendsSystem", "Legends - System Position");
    QCheckBox* chbx_PositionsBothSides = AddCheckBox("chbx_PositionsBothSides", "Positions on both sides");
    QCheckBox* chbx_CircuitLabels = AddCheckBox("chbx_CircuitLabels", "Print Circuit Names", false);
};
