/*
 * Lets the user choose tail labels and legends for a list of ports, and then tells how much tape
 * they take. The header's member initialisers create the check boxes, and the constructor adds
 * only descriptions and tips. On OK the ticked kinds go into one report, tails first and system
 * legends last.
 */
#include "outputs/labels/Patch.Labels.Select.h"

#include "outputs/labels/Labels.Tools.h"
#include "outputs/labels/TailLabels.h"

TModalResult TLabelsPatchTailsSelect::ShowLabelsSelect(QWidget* parent, const TPortArray& ports)
{
    // The dialog needs a name here, because its FReport is measured after ShowModal has returned.
    TLabelsPatchTailsSelect dialog(parent, ports);
    const TModalResult result = dialog.ShowModal();
    if (result == mrOk)
        ShowMessage(parent, Format("Total label length used = %dmm", TotalLength(dialog.FReport)));
    return result;
}

// The base is constructed before the members, so Body is ready when their initialisers call
// AddCheckBox. The boxes appear in the order of their declaration.
TLabelsPatchTailsSelect::TLabelsPatchTailsSelect(QWidget* parent, TPortArray ports)
    : TLabelsDialog(parent, "Print Tails Labels Select", "btn_"), FPorts(std::move(ports))
{
    chbx_Tails->setAccessibleDescription("The main reason this program was written ;-)");
    chbx_Legends->setAccessibleDescription("Prints traffic names for legends of 3M drawers, FOMS, FACT etc.");
    chbx_LegendsSystem->setAccessibleDescription("Prints the system position and type for 3M drawer legends.");
    chbx_PositionsBothSides->setToolTip(
        "If the traffic name is 'PRE-PATCH', \r\nit will print positions on both sides \r\n"
        "otherwise one side will be left blank.");
    chbx_CircuitLabels->setToolTip("Prints Traffic name on Line 1 and Circuit Name on Line 2.\r\n"
                                   "Normal 2 line traffic labels will be printed if Circuit Name is blank.");
}

void TLabelsPatchTailsSelect::BuildLabels()
{
    // The last two boxes only shape the tails and have no effect on the legends.
    if (chbx_Tails->isChecked())
        BuildTailLabels(FReport, FPorts, {chbx_PositionsBothSides->isChecked(), chbx_CircuitLabels->isChecked()});
    if (chbx_Legends->isChecked())
        BuildLegendLabels(FReport, FPorts);
    if (chbx_LegendsSystem->isChecked())
        BuildSystemLegendLabels(FReport, FPorts);
}
