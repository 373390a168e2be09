/*
 * Builds the windows of the cable dialogs and takes their entries to the server. BuildNode turns
 * the entries into a changed copy of FNode, which itself stays as it was when the dialog opened.
 * An added cable also needs ports: they are planned for its sides while nothing is stored yet, and
 * get their NodeID only once the cable has been added. An edit writes the node alone.
 */
#include "editors/cable/CableDialog.h"

namespace {

TOrmNode NewCable(TEnumNode kind)
{
    TOrmNode cable{.SiteID = SiteData->Site.ID, .Node = kind};
    cable.SetAuthor(SiteData->User.UName);
    cable.BuildNodeName();
    return cable;
}

// A stored text that is in no list is shown, and so kept.
TCableFields StoredFields(const TOrmNode& cable, QLabel* typeLabel, QComboBox* type, const std::string& typeNote)
{
    // Comes before the boxes are built, as they take their items from StacList. The returned text
    // ends up in the note below the grid.
    const std::string stacNote = SiteData->LoadStacList();
    return {
        .StacA = NewFixedList("cb_STACA", SiteData->StacList, cable.StacA, csCaseSensitive),
        .StacB = NewFixedList("cb_STACB", SiteData->StacList, cable.StacB, csCaseSensitive),
        .Number = new TSpinEdit("se_CableNo", cable.NodeNo),
        .Fibres = new TMirethComboBox("cb_NumFibres", NumFibresList, std::to_string(cable.NumPorts)),
        .Route = NewFixedList("cb_Route", NodeRouteCaptions, cable.GetRouteText(), csCaseSensitive),
        .TypeLabel = typeLabel,
        .Type = type,
        .ListNotes = {stacNote, typeNote},
    };
}

} // namespace

// FNode takes over the parameter by move, so the notes memo reads FNode.Notes and not cable.Notes.
// That works because FNode is declared, and so initialised, before mo_Notes.
TCableDialog::TCableDialog(QWidget* parent, TEditMode mode, const char* noun, TOrmNode cable,
                           const TCableFields& fields, TDialogKeys keys)
    : TRecordDialog(parent, mode, RecordTitle(mode, noun), keys), FNode(std::move(cable)), FFields(fields),
      CableGrid(NewFieldGrid({
          {NewLabel("lbl_STAC_A", "STAC A"), fields.StacA},
          {NewLabel("lbl_STAC_B", "STAC B"), fields.StacB},
          {NewLabel("lbl_TFNumber", fields.NumberLabel), fields.Number},
          {NewLabel("lbl_Fibers", "Fibres"), fields.Fibres},
          {NewLabel("lbl_Route", "Route"), fields.Route},
          {fields.TypeLabel, fields.Type},
      })),
      lbl_ListNote(NewListNote(fields.ListNotes)), Middle(new QVBoxLayout), mo_Notes(new TMemo("mo_Notes", FNode.Notes))
{
    auto* cableInfo = new QVBoxLayout;
    cableInfo->addLayout(CableGrid);
    cableInfo->addWidget(lbl_ListNote);
    Body->addWidget(NewGroup("grp_Cable", "  Cable Info  ", cableInfo));
    // Still empty here: the add dialog puts its frame groups in afterwards, and they appear
    // between the two groups.
    Body->addLayout(Middle);
    Body->addWidget(NewNotesGroup(mo_Notes));
}

std::optional<TOrmNode> TCableDialog::BuildNode() const
{
    TCableEntries entries{.NodeType = TextOf(FFields.Type),
                          .Route = TextOf(FFields.Route),
                          .StacA = TextOf(FFields.StacA),
                          .StacB = TextOf(FFields.StacB),
                          .Notes = mo_Notes->Text()};
    // The checks stop at the first wrong entry, so the user hears of one at a time.
    if (!CheckListed(FFields.StacA) || !CheckListed(FFields.StacB) || !ReadNumber(FFields.Number, entries.NodeNo) ||
        !ReadNumber(FFields.Fibres, entries.NumPorts))
        return std::nullopt;
    // A new cable for which none is picked gets route A.
    if (FMode == TEditMode::Edit && !CheckCaption(FFields.Route, NodeRouteCaptions))
        return std::nullopt;
    return WithEntries(FNode, entries);
}

TCableAddDialog::TCableAddDialog(QWidget* parent, const char* noun, TEnumNode kind, const TCableFields& fields,
                                 std::initializer_list<TPortType> sides)
    : TCableDialog(parent, TEditMode::Add, noun, NewCable(kind), fields)
{
    // A TFrameFields can be neither copied nor moved, so FFrames is a list, which constructs each
    // one in place and never relocates it.
    for (const TPortType side : sides)
        FFrames.emplace_back(side).AddTo(Middle);
}

void TCableAddDialog::OkClick()
{
    const std::optional<TOrmNode> cable = BuildNode();
    if (!cable)
        return;
    std::vector<TCableSide> sides;
    for (const TFrameFields& frame : FFrames) {
        // One bad side ends the whole attempt: nothing has been stored, and the sides read so far
        // are dropped.
        if (!frame.Read(sides.emplace_back()))
            return;
    }
    TResult<TPortPlan> ports = CreatePorts(*cable, sides);
    if (!ports)
        return RefuseEntry(Qs(ports.Failure().Message), FFields.Fibres);
    SaveCable(*cable, std::move(*ports));
}

void TCableAddDialog::SaveCable(const TOrmNode& cable, TPortPlan ports)
{
    // A failure here leaves the dialog open with its entries, and no port has been sent yet.
    const TResult<TID> id = AddRecord(SiteData->Client, cable);
    if (!id)
        return CloseIfDone(id.Status(), FailureText());
    for (TPortWrite& port : ports)
        port.Row.NodeID = *id;
    // The cable is stored even if its fibres are not: the page must show it, and another OK would add it twice.
    Succeeded(this, StorePorts(SiteData->Client, ports), FailureText());
    done(mrOk);
}

TCableEditDialog::TCableEditDialog(QWidget* parent, TEditMode mode, const char* noun, const TOrmNode& cable,
                                   QLabel* typeLabel, QComboBox* type, const std::string& typeNote, TDialogKeys keys)
    : TCableDialog(parent, mode, noun, cable, StoredFields(cable, typeLabel, type, typeNote), keys)
{
}

void TCableEditDialog::OkClick()
{
    // The entries are not read for a deletion, so a wrong one cannot block it.
    if (FMode == TEditMode::Delete)
        CloseIfDone(DeleteRecord(*SiteData, FNode), FailureText());
    else if (const std::optional<TOrmNode> cable = BuildNode())
        CloseIfDone(Write(FNode, *cable), FailureText());
}
