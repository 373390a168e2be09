/*
 * Gives the selected ports one sub-shelf, starting from that of the first port.
 */
#include "editors/batch/Batch.Port.SubShelf.h"

TBatch_Port_SubShelf::TBatch_Port_SubShelf(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Edit Shelf", "Error updating shelves"),
      se_SubShelf(new TSpinEdit("se_SubShelf", ports[0]->SubShelf))
{
    AddEditor("Sub-Shelf", se_SubShelf);
}

void TBatch_Port_SubShelf::OkClick()
{
    std::int64_t value = 0;
    if (!ReadNumber(se_SubShelf, value))
        return;
    // The lower limit is -1 rather than 0, since -1 is a valid entry. For -2 the entry is refused,
    // the editor is put back to -1, and nothing is saved.
    if (value < -1) {
        RefuseEntry("Shelf cannot be less than -1", se_SubShelf);
        se_SubShelf->SetValue(-1);
        return;
    }
    SavePorts("SubShelf,EditedBy", [&](TOrmPort& port) { port.SubShelf = value; });
}
