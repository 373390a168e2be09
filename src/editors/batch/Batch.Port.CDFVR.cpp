/*
 * Gives the selected ports one common number. The first port supplies the titles, the label and
 * the starting value, so the selection must not be empty. OkClick saves only after the entry has
 * been read and found not negative.
 */
#include "editors/batch/Batch.Port.CDFVR.h"

TBatch_Port_CDFVR::TBatch_Port_CDFVR(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, Qs("Edit " + ports[0]->GetCDFVRText()),
                   Qs("Error updating " + ports[0]->GetCDFVRText())),
      se_CDFVR(new TSpinEdit("se_CDFVR", ports[0]->CDFVR))
{
    AddEditor(Qs(ports[0]->GetCDFVRText()), se_CDFVR);
}

void TBatch_Port_CDFVR::OkClick()
{
    std::int64_t value = 0;
    if (!ReadNumber(se_CDFVR, value))
        return;
    if (value < 0)
        return RefuseEntry(Qs(FPortArray[0]->GetCDFVRText() + " cannot be less than 0"), se_CDFVR);
    SavePorts("CDFVR,EditedBy", [&](TOrmPort& port) { port.CDFVR = value; });
}
