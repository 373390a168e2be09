/*
 * Gives the selected ports one rack, starting from that of the first port. Unlike the custom
 * designation, it is required: an empty entry is refused before anything is saved.
 */
#include "editors/batch/Batch.Port.Rack.h"

TBatch_Port_Rack::TBatch_Port_Rack(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Edit Rack", "Error updating racks"),
      edt_Rack(NewUpperCaseEdit("edt_Rack", ports[0]->Rack))
{
    AddEditor("Rack", edt_Rack);
}

void TBatch_Port_Rack::OkClick()
{
    const std::string rack = TextOf(edt_Rack);
    if (rack.empty())
        return RefuseEntry("Rack must have a value", edt_Rack);
    SavePorts("Rack,EditedBy", [&](TOrmPort& port) { port.Rack = rack; });
}
