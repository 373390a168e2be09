/*
 * Turns the ports of SiteData into one row for each patch and offers tail labels and a clipboard
 * copy of the selected rows. FPatchRecs points into the cache, so LoadFromSiteData lists the
 * patches anew. What has to outlast a load is kept as an ID: SaveSelection must run before the
 * load, and LoadFromSiteData then looks for the same ID among the new rows.
 */
#include "editors/patch/Patch.Form.h"

#include "editors/page/PortCommands.h"
#include "editors/patch/TableText.h"
#include "platform/os/Os.h"

#include <QClipboard>
#include <QMimeData>

namespace {

// The traffic stands out between the two ends.
TColumns<TPatchRec> PatchColumns()
{
    using enum TAlign;
    using enum TBand;
    // The place of an entry here is the column's logical index, by which SelectionAsTable finds it
    // again.
    return {
        {"From Position", 150, 150, Text(&TPatchRec::FromLabel), Left, Blue},
        {"From Node", 200, 200, Text(&TPatchRec::FromNode), Left, Blue},
        {"From Shelf Type", 100, 100, Text(&TPatchRec::FromShelfType), Left, Blue},
        {"Traffic Name", 200, 200, Text(&TPatchRec::TrafficName), Left, Green},
        {"Circuit Name", 200, 200, Text(&TPatchRec::CircuitName), Left, Green},
        {"To Shelf Type", 100, 100, Text(&TPatchRec::ToShelfType), Left, Blue},
        {"To Node", 200, 200, Text(&TPatchRec::ToNode), Left, Blue},
        {"To Position", 150, 150, Text(&TPatchRec::ToLabel), Left, Blue},
    };
}

// What the user sees of the selection: the rows and columns that are shown, in their order.
TTextTable SelectionAsTable(const TRecordList<TPatchRec>& list)
{
    const TColumns<TPatchRec> columns = PatchColumns();
    const std::vector<const TPatchRec*> patches = list.Selected();
    // One row more than there are patches, as row 0 takes the captions. With nothing selected the
    // table still has that one row, which is how CopyToClipboard recognises an empty selection.
    TTextTable table(qsizetype(patches.size()) + 1);
    for (int position = 0; position < list.Header().count(); ++position) {
        // The header counts by place on the screen, the columns by logical index. If the user has
        // dragged "Traffic Name" to the front, position 0 gives index 3, and the copy starts with
        // the traffic as the screen does.
        const int index = list.Header().logicalIndex(position);
        if (list.isColumnHidden(index))
            continue;
        const TColumn<TPatchRec>& column = columns[size_t(index)];
        table[0].append(column.Caption);
        for (qsizetype row = 1; const TPatchRec* patch : patches)
            table[row++].append(Qs(column.Cell.Text(*patch)));
    }
    return table;
}

} // namespace

TPatchForm::TPatchForm(QWidget* parent)
    : TRecordPage(parent),
      vstPatch(new TRecordList<TPatchRec>({.Name = "vstPatch", .EmptyText = "No Records"}, PatchColumns(), this)),
      StatusBar1(NewStatusBar())
{
    setObjectName("PatchForm");
    ShowFilteredList(vstPatch, StatusBar1);
    CreateMenu();
}

void TPatchForm::CreateMenu()
{
    QAction* labels = NewTailLabelAction(
        *this,
        {"act_PrintTailLabels", "Print Tail Labels", "Print labels for the selected patch records", TGlyph::Print},
        [this] { return GetTailLabelPorts(); });
    QAction* copy = NewAction(this, {"act_CopyToClipboard", "Copy Selected to Clipboard", "", TGlyph::Copy},
                              [this] { CopyToClipboard(); });
    QAction* reset = NewAction(this, {"act_Patch_ResetGrid", "Reset Grid"}, [this] { vstPatch->ResetGrid(); });
    QMenu* menu = NewMenu(this, "pum_Patch", {labels, copy, Separator, reset});
    connect(vstPatch, &TRecordListBase::MenuRequested, menu, [menu](const QPoint& position) { menu->popup(position); });
}

void TPatchForm::SaveSelection()
{
    const std::vector<const TPatchRec*> selected = vstPatch->Selected(true);
    // 0 stands for no saved row. It also results when the site does not hold the far end of the
    // first selected patch, because such a record has 0 as its ToPortID. In both cases the next
    // load selects the first row.
    FSavedToPortID = selected.empty() ? 0 : selected.front()->ToPortID;
}

void TPatchForm::LoadFromSiteData()
{
    FPatchRecs = ListPatches(SiteData->Ports);
    vstPatch->SetRows(FPatchRecs, false);
    StatusBar1->showMessage(SiteData->IsLoaded() ? Format("Patch Records = %d", FPatchRecs.size()) : "");
    if (FSavedToPortID == 0)
        vstPatch->SelectFirstRow();
    else
        vstPatch->SelectWhere([this](const TPatchRec& patch) { return patch.ToPortID == FSavedToPortID; });
}

TPortArray TPatchForm::GetTailLabelPorts() const
{
    TPortArray ports;
    for (const TPatchRec* patch : vstPatch->Selected(true)) {
        if (patch->From->OwnerNode)
            ports.push_back(patch->From);
        // The far end is null for a patch that leads to a port the site does not hold, and such a
        // patch adds at most its near end.
        if (patch->To)
            ports.push_back(patch->To);
    }
    return ports;
}

void TPatchForm::CopyToClipboard() const
{
    const TWaitCursor waiting;
    const TTextTable table = SelectionAsTable(*vstPatch);
    if (table.size() == 1) // only the captions: what the clipboard holds is worth more
        return;
    // The clipboard takes ownership of this object in setMimeData, so it is not deleted here. All
    // the forms go into the one object, since a second call would replace what the first had set.
    auto* data = new QMimeData;
    data->setText(TableAsPlainText(table));
    data->setHtml(TableAsHtml(table));
    data->setData(Qs(ClipboardType("text/csv", "Csv")), TableAsCsv(table).toUtf8());
    // Latin-1 loses nothing here, as RichTextEscaped has already turned each character outside
    // printable ASCII into an escape. The CSV text has no such escapes and therefore goes out as
    // UTF-8.
    data->setData(Qs(ClipboardType("text/rtf", "Rich Text Format")), TableAsRichText(table).toLatin1());
    QGuiApplication::clipboard()->setMimeData(data);
}
