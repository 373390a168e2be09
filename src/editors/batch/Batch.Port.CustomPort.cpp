/*
 * Gives the selected ports one custom designation, starting from that of the first port. The text
 * is trimmed once before saving, and an empty one is accepted, which clears the field.
 */
#include "editors/batch/Batch.Port.CustomPort.h"

TBatch_Port_CustomPort::TBatch_Port_CustomPort(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Edit Custom Port", "Error updating custom ports"),
      edt_CustomPort(NewUpperCaseEdit("edt_CustomPort", ports[0]->CustPort))
{
    AddEditor("Custom Port", edt_CustomPort);
}

void TBatch_Port_CustomPort::OkClick()
{
    const std::string custPort = Trimmed(TextOf(edt_CustomPort));
    SavePorts("CustPort,EditedBy", [&](TOrmPort& port) { port.CustPort = custPort; });
}
