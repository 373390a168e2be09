/*
 * Creates the port menu's batch and patch actions and adjusts them to the selection. Each action
 * starts disabled and passes through FPage.NewEditAction, which checks the right to change the
 * site and asks for a refresh on mrOk. Update therefore has to run as the menu opens, with the
 * ports selected at that time. The tail label helpers at the end use plain NewAction, so they
 * depend on neither that right nor Update.
 */
#include "editors/page/PortCommands.h"

#include "editors/batch/Batch.Port.CDFVR.h"
#include "editors/batch/Batch.Port.Direction.h"
#include "editors/batch/Batch.Port.Notes.h"
#include "editors/batch/Batch.Port.Rack.h"
#include "editors/batch/Batch.Port.RemoteStac.h"
#include "editors/batch/Batch.Port.SB.h"
#include "editors/batch/Batch.Port.Termination.h"
#include "editors/batch/Batch.Port.Traffic.h"
#include "editors/patch/Patch.Add.h"
#include "editors/patch/Patch.Delete.h"
#include "editors/patch/Patch.Move.h"
#include "editors/patch/Patch.Swap.h"
#include "outputs/labels/Patch.Labels.Select.h"

TPortCommands::TPortCommands(TRecordPage& page, QString prefix, std::function<TPortArray()> selection)
    : FPage(page), FPrefix(std::move(prefix)), FSelection(std::move(selection))
{
    TermType =
        NewPortAction({"Ports_Batch_TermType", "Termination", "Chenge the termination type for the selected ports."},
                      TBatch_Port_Termination::Execute);
    Rack = NewPortAction({"Ports_Batch_Rack", "Rack", "Chenge the rack location for the selected ports."},
                         TBatch_Port_Rack::Execute);
    SB = NewPortAction({"Ports_Batch_SB", "SB"}, TBatch_Port_SB::Execute);
    CDFVR = NewPortAction({"Ports_Batch_CDFVR", "CDFVR"}, TBatch_Port_CDFVR::Execute);
    Direction = NewPortAction({"Ports_Batch_Direction", "Direction", "Change the direction of the selected ports"},
                              TBatch_Port_Direction::Execute);
    RemoteSTAC = NewPortAction(
        {"Ports_Batch_RemoteSTAC", "Remote STAC", "Change the remote STAC and distance of the selected ports"},
        TBatch_Port_RemoteStac::Execute);
    Notes = NewPortAction({"Ports_Batch_Notes", "Notes"}, TBatch_Port_Notes::Execute);
    Traffic = NewPortAction(
        {"Ports_Batch_Traffic", "Change Traffic", "Change the traffic for the selected ports that have traffic"},
        TBatch_Port_Traffic::Execute);

    // Adding a traffic from within the dialog reloads the site.
    PatchAdd = NewPortAction({"Patch_Add", "Patch Add", "Add 1 or 2 patches to the currently selected ports."},
                             [&page](QWidget* parent, const TPortArray& ports) {
                                 // This asks for the refresh while the dialog is still open. The
                                 // one in NewEditAction comes only after the dialog has closed
                                 // with mrOk.
                                 return TPatch_Add::Execute(parent, ports, [&page] { emit page.RefreshRequested(); });
                             });
    PatchMove = NewPortAction({"Patch_Move", "Patch Move", "Move 1 or 2 selected patches"}, TPatch_Move::Execute);
    PatchSwap = NewPortAction({"Patch_Swap", "Patch Swap", "Swap the 2 selected patches"}, TPatchSwap::Execute);
    PatchDelete = NewPortAction({"Patch_Delete", "Patch Delete", "Delete selected patch/es (one or more)"},
                                TPatchDelete::Execute);
}

QAction* TPortCommands::NewPortAction(TCommand command,
                                      std::function<TModalResult(QWidget*, const TPortArray&)> openDialog) const
{
    // The command is taken by value so that its name can be changed here. With the prefix "X_",
    // "Patch_Add" becomes "X_Patch_Add", while caption and hint stay the same.
    command.Name.prepend(FPrefix);
    // The lambda holds the page's address and its own copy of the selection function, not this
    // object, so the action does not depend on the TPortCommands that made it. The page itself
    // must outlive the action.
    return FPage.NewEditAction(command, [page = &FPage, selection = FSelection, openDialog = std::move(openDialog)] {
        const TPortArray ports = selection();
        // An empty selection or a missing dialog function gives mrAbort, which causes no refresh.
        return ports.empty() || !openDialog ? mrAbort : openDialog(page, ports);
    });
}

void TPortCommands::Update(const TPortArray& selected) const
{
    const size_t count = selected.size();
    // False for an empty selection, so the patch commands below that test it need no check for
    // zero. With two ports, one of them patched, Move, Swap and Delete are all enabled; with three
    // ports, one of them patched, only Delete is left of the patch commands.
    const bool patched = std::ranges::any_of(selected, &TOrmPort::IsPatched);
    for (QAction* action : {TermType, Rack, SB, CDFVR, Direction, RemoteSTAC, Notes})
        TRecordPage::Allow(action, count > 0);
    TRecordPage::Allow(Traffic, TSiteData::SameTraffic(selected));
    TRecordPage::Allow(PatchAdd, count == 1 || count == 2);
    TRecordPage::Allow(PatchMove, patched && count <= 2);
    TRecordPage::Allow(PatchSwap, patched && count == 2);
    TRecordPage::Allow(PatchDelete, patched);

    // The captions follow the first selected port. With nothing selected there is none to ask, and
    // they keep their last text.
    if (count > 0) {
        SB->setText(Qs(selected[0]->GetSBText()));
        CDFVR->setText(Qs(selected[0]->GetCDFVRText()));
        CDFVR->setVisible(CDFVR->text() != "NA");
    }
}

TPortArray GetTailLabelPorts(const TPortArray& ports)
{
    TPortArray ends;
    for (const TOrmPort* port : ports) {
        if (port->IsPatched())
            ends.push_back(port);
        // Tested apart from IsPatched, so a patched port without a PatchedTo still adds itself.
        // Duplicates stay: if ports 1 and 2 are patched to each other and both are passed in, the
        // result is 1, 2, 2, 1.
        if (port->PatchedTo)
            ends.push_back(port->PatchedTo);
    }
    return ends;
}

QAction* NewTailLabelAction(TRecordPage& page, const TCommand& command, std::function<TPortArray()> ports)
{
    // The ports are fetched when the action is triggered, not when it is created, so they match
    // the selection of that moment.
    return NewAction(&page, command,
                     [&page, ports = std::move(ports)] { TLabelsPatchTailsSelect::ShowLabelsSelect(&page, ports()); });
}
