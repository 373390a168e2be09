/*
 * Offers the termination captions, starting from that of the first port, and writes the choice to
 * the selected ports. Unlike the direction editor, it passes an empty choice on to the setter.
 */
#include "editors/batch/Batch.Port.Termination.h"

TBatch_Port_Termination::TBatch_Port_Termination(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Edit Termination", "Error updating terminations", TDialogKeys::EnterAndEscape),
      cb_Termination(NewPickList("cb_Termination", TermTypeCaptions, ports[0]->GetTermTypeText()))
{
    AddEditor("Termination", cb_Termination);
}

void TBatch_Port_Termination::OkClick()
{
    const std::string termination = TextOf(cb_Termination);
    SavePorts("TermType,EditedBy", [&](TOrmPort& port) { port.SetTermTypeText(termination); });
}
