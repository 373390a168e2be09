/*
 * Sets two fields of the selected ports in one save. Both editors start from the first port, so
 * changing only one of them still spreads the first port's value of the other.
 */
#include "editors/batch/Batch.Port.RemoteStac.h"

TBatch_Port_RemoteStac::TBatch_Port_RemoteStac(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Edit RemoteStac", "Error updating Remote STAC"),
      edt_RemoteStac(NewUpperCaseEdit("edt_RemoteStac", ports[0]->RSST)),
      fsex_Distance(new TDistanceEdit("fsex_Distance", ports[0]->Distance))
{
    FBatchTable = nullptr;
    AddEditor("Remote STAC", edt_RemoteStac);
    AddEditor("Distance", fsex_Distance);
}

void TBatch_Port_RemoteStac::OkClick()
{
    double distance = 0;
    // Read before saving, so that an unreadable distance leaves both fields as they were.
    if (!ReadNumber(fsex_Distance, distance))
        return;
    SavePorts("RSST,Distance,EditedBy", [&](TOrmPort& port) {
        port.RSST = TextOf(edt_RemoteStac);
        port.Distance = distance;
    });
}
