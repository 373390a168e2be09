/*
 * Insists on exactly two ports, and answers any other number with an error and mrAbort before a
 * dialog exists. The dialog keeps references, not copies, so both ports must stay in place until
 * ShowModal returns.
 */
#include "editors/patch/Patch.Swap.h"

TModalResult TPatchSwap::Execute(QWidget* parent, const TPortArray& ports)
{
    if (ports.size() != 2) {
        ShowError(parent, "Number of ports must be 2");
        return mrAbort;
    }
    return TPatchSwap(parent, *ports[0], *ports[1]).ShowModal();
}

TPatchSwap::TPatchSwap(QWidget* parent, const TOrmPort& portA, const TOrmPort& portB)
    : TPatchDialog(parent, "PatchSwap"), FPortA(portA), FPortB(portB)
{
    Body->addStrut(500);
    Body->setSpacing(12);
    Body->addWidget(NewHeading("lbl_Port3", "Swap the following 2 patches"));
    Body->addWidget(NewLine("lbl_Port1", 16, PortText(&portA)));
    Body->addWidget(NewLine("lbl_Port2", 16, PortText(&portB)));
    Body->addSpacing(12);
}

void TPatchSwap::OkClick()
{
    Apply(PlanPatchSwap(FPortA, FPortB, SiteData->User.UName), "Error swapping patches");
}
