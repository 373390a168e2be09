/*
 * Offers the direction captions with that of the first port as the starting choice, and writes the
 * chosen one to the selected ports.
 */
#include "editors/batch/Batch.Port.Direction.h"

TBatch_Port_Direction::TBatch_Port_Direction(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Edit Direction", "Error updating Directions"),
      cb_Direction(NewPickList("cb_Direction", PortDirCaptions, ports[0]->GetPortDirText()))
{
    AddEditor("Direction", cb_Direction);
}

void TBatch_Port_Direction::OkClick()
{
    const std::string direction = TextOf(cb_Direction);
    // Refused before saving, so that SetPortDirText is not given an empty caption.
    if (direction.empty())
        return RefuseEntry("Direction must have a value", cb_Direction);
    SavePorts("PortDir,EditedBy", [&](TOrmPort& port) { port.SetPortDirText(direction); });
}
