/*
 * Replaces the notes of the selected ports with one text, starting from the notes of the first
 * port. Differing notes are overwritten, not joined, and an empty text clears them.
 */
#include "editors/batch/Batch.Port.Notes.h"

TBatch_Port_Notes::TBatch_Port_Notes(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Edit Notes", "Error updating notes"),
      mmo_Notes(new TMemo("mmo_Notes", ports[0]->Notes))
{
    AddEditor("Notes", mmo_Notes);
}

void TBatch_Port_Notes::OkClick()
{
    const std::string notes = Trimmed(mmo_Notes->Text());
    SavePorts("Notes,EditedBy", [&](TOrmPort& port) { port.Notes = notes; });
}
