/*
 * Gives the selected ports one shelf number, with the label and the starting value taken from the
 * first port. An entry that cannot be read or is negative ends OkClick before the save; 0 is
 * accepted.
 */
#include "editors/batch/Batch.Port.SB.h"

TBatch_Port_SB::TBatch_Port_SB(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, Qs("Edit " + ports[0]->GetSBText()), "Error updating shelves"),
      se_SB(new TSpinEdit("se_SB", ports[0]->SB))
{
    AddEditor(Qs(ports[0]->GetSBText()), se_SB);
}

void TBatch_Port_SB::OkClick()
{
    std::int64_t value = 0;
    if (!ReadNumber(se_SB, value))
        return;
    if (value < 0)
        return RefuseEntry("SB cannot be less than 0", se_SB);
    SavePorts("SB,EditedBy", [&](TOrmPort& port) { port.SB = value; });
}
