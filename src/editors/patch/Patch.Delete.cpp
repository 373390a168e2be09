/*
 * Shows only the patched ports in its list, each with the far end of its patch, but on OK hands
 * the whole selection to PlanPatchDelete. That is harmless to ports without a patch, since the
 * plan tests each port itself.
 */
#include "editors/patch/Patch.Delete.h"

#include "editors/page/DeletionList.h"

TModalResult TPatchDelete::Execute(QWidget* parent, const TPortArray& ports)
{
    return TPatchDelete(parent, ports).ShowModal();
}

TPatchDelete::TPatchDelete(QWidget* parent, const TPortArray& ports)
    : TPatchDialog(parent, "PatchDelete", "Ok", TDialogKeys::Escape), FSourcePorts(ports)
{
    Body->addWidget(NewHeading("lbl_Port3", "Delete the following patches"));
    TPortArray patched;
    std::ranges::copy_if(ports, std::back_inserter(patched), &TOrmPort::IsPatched);
    Body->addWidget(NewDeletionList(patched, &TOrmPort::GetPatchedToLabelAndDescription));
}

void TPatchDelete::OkClick()
{
    Apply(PlanPatchDelete(FSourcePorts, SiteData->User.UName), "Error deleting patches");
}
