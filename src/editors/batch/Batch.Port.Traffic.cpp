/*
 * Moves ports that share one traffic to another. Execute turns away a mixed selection before the
 * dialog is built, so the first port's traffic stands for all of them. The names are listed in the
 * order of SiteData->TrafficList, and a position in the list serves as an index into it, so that
 * order must not change while the dialog is open.
 */
#include "editors/batch/Batch.Port.Traffic.h"

static TTexts TrafficNames()
{
    TTexts names;
    for (const TOrmTraffic& traffic : SiteData->TrafficList)
        names.push_back(traffic.TrafficName);
    return names;
}

TModalResult TBatch_Port_Traffic::Execute(QWidget* parent, const TPortArray& ports)
{
    if (TSiteData::SameTraffic(ports))
        return TBatchDialog::Execute(parent, ports);
    ShowError(parent, "Traffic must be the same for the selected ports");
    return mrAbort;
}

TBatch_Port_Traffic::TBatch_Port_Traffic(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Edit Traffic", "Error updating traffic"),
      cb_Traffic(new TMirethComboBox("cb_Traffic", TrafficNames()))
{
    cb_Traffic->FixedList = true;
    cb_Traffic->setMinimumContentsLength(30);
    // By its place, since two rows may have the same name.
    if (const TOrmTraffic* traffic = ports[0]->TrafficRow)
        cb_Traffic->setCurrentIndex(int(traffic - SiteData->TrafficList.data()));
    AddEditor("Traffic", cb_Traffic);
}

void TBatch_Port_Traffic::OkClick()
{
    const int chosen = cb_Traffic->ChosenItem();
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (chosen < 0)
        return RefuseEntry("Traffic must be chosen from the list", cb_Traffic);
    SavePlan(PlanTrafficChange(FPortArray, SiteData->TrafficList[size_t(chosen)].ID, SiteData->User.UName));
}
