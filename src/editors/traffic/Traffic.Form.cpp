#include "editors/traffic/Traffic.Form.h"

#include "editors/traffic/Traffic.AddEditDelete.h"
#include "editors/traffic/Traffic.AddSeries.h"
#include "widgets/Theme.h"

namespace {

TColumns<TOrmTraffic> TrafficColumns()
{
    return {
        {"ID", 50, 80, Number(&TOrmTraffic::ID)},
        {"Traffic Name", 250, 150, Text(&TOrmTraffic::TrafficName)},
        {"Circuit Name", 250, 150, Text(&TOrmTraffic::CircuitName)},
        {"Patch Count", 100, 80, Number(&TOrmTraffic::PatchCount)},
        {"Notes", 250, 150, Text(&TOrmTraffic::Notes)},
        {"Created On", 120, 120, DateTime(&TOrmTraffic::CreatedOn)},
        {"Created By", 80, 80, Text(&TOrmTraffic::CreatedBy)},
        {"Edited On", 120, 120, DateTime(&TOrmTraffic::EditedOn)},
        {"Edited By", 80, 80, Text(&TOrmTraffic::EditedBy)},
    };
}

QColor TrafficColour(const TOrmTraffic& traffic)
{
    return traffic.PatchCount != 0 ? ThemeGreen : ThemeRed;
}

} // namespace

TTrafficForm::TTrafficForm(QWidget* parent)
    : TRecordPage(parent),
      vstTraffic(new TRecordList<TOrmTraffic>({.Name = "vstTraffic",
                                               .MultiSelect = false,
                                               .Order = {"Traffic Name", "Circuit Name", "Patch Count", "Notes",
                                                         "Created On", "Created By", "Edited On", "ID"}},
                                              TrafficColumns(), this)),
      StatusBar1(NewStatusBar())
{
    setObjectName("TrafficForm");
    vstTraffic->SetRowColours(TrafficColour);
    ShowFilteredList(vstTraffic, StatusBar1);
    CreateMenu();
}

void TTrafficForm::CreateMenu()
{
    using TEditor = Tfrm_Traffic_AddEditDelete;
    const auto onSelected = [this](auto execute) {
        return [this, execute] {
            const TOrmTraffic* traffic = vstTraffic->FirstSelected();
            return traffic ? execute(this, *traffic) : mrAbort;
        };
    };
    QAction* add = NewEditAction({"act_Add", "&Add", "", TGlyph::Add}, [this] { return TEditor::ExecuteNew(this); });
    QAction* edit = NewEditAction({"act_Edit", "&Edit", "", TGlyph::Edit}, onSelected(TEditor::ExecuteEdit));
    QAction* remove = NewEditAction({"act_Delete", "&Delete", "", TGlyph::Delete}, onSelected(TEditor::ExecuteDelete));
    QAction* series = NewEditAction({"act_AddSeries", "Add Series", "", TGlyph::Series},
                                    [this] { return TTrafficAddSeries::Execute(this); });
    QAction* reset = NewAction(this, {"act_Traffic_ResetGrid", "Reset Grid"}, [this] { vstTraffic->ResetGrid(); });
    QMenu* menu = NewMenu(this, "pum_Traffic", {add, edit, remove, Separator, series, Separator, reset});

    connect(vstTraffic, &TRecordListBase::MenuRequested, this, [=, this](const QPoint& position) {
        const TOrmTraffic* traffic = vstTraffic->FirstSelected();
        Allow(add);
        Allow(series);
        Allow(edit, traffic != nullptr);
        Allow(remove, traffic && traffic->PatchCount <= 0);
        menu->popup(position);
    });
    connect(vstTraffic, &TRecordListBase::RowDoubleClicked, this, [edit] {
        Allow(edit);
        edit->trigger();
    });
}

void TTrafficForm::SaveSelection()
{
    const TOrmTraffic* traffic = vstTraffic->FirstSelected();
    FSavedTrafficID = traffic ? traffic->ID : 0;
}

void TTrafficForm::LoadFromSiteData()
{
    vstTraffic->SetRows(SiteData->TrafficList);
    StatusBar1->showMessage(SiteData->IsLoaded() ? Format("Traffic Records = %d", vstTraffic->RowCount()) : "");
    if (FSavedTrafficID == 0)
        vstTraffic->SelectFirstRow();
    else
        vstTraffic->SelectWhere([this](const TOrmTraffic& traffic) { return traffic.ID == FSavedTrafficID; });
}
