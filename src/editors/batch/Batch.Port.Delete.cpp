/*
 * Shows the ports by label and description, and on OK saves a deletion plan made from them and the
 * user's name, where the field editors call SavePorts.
 */
#include "editors/batch/Batch.Port.Delete.h"

#include "editors/page/DeletionList.h"

TBatch_Port_Delete::TBatch_Port_Delete(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Delete Ports", "Error deleting ports")
{
    Body->addWidget(Bold(NewLabel("lbl_Heading", "Delete the following Ports")));
    Body->addWidget(NewDeletionList(ports, &TOrmPort::GetLabelAndDescription));
}

void TBatch_Port_Delete::OkClick()
{
    SavePlan(PlanPortDelete(FPortArray, SiteData->User.UName));
}
