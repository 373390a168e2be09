/*
 * Pairs one or two source ports with targets from FPicker, adds a chosen traffic, previews the
 * result and, on OK, passes a plan to Apply. The cache can be reloaded while the dialog is open,
 * so sources and traffic are held as IDs and looked up in SiteData at each use. ShowPreview and
 * Plan read the same picker, check box and FTrafficID, and must treat the swapped pair alike, or
 * the user would confirm something other than what was shown.
 */
#include "editors/patch/Patch.Add.h"

#include "editors/traffic/Traffic.AddEditDelete.h"
#include "widgets/mirethComboBox.h"

#include <QCheckBox>

TModalResult TPatch_Add::Execute(QWidget* parent, const TPortArray& ports, std::function<void()> refresh)
{
    // The constructor reads ports[0] without a check, so an empty selection has to be turned away
    // here.
    return ports.empty() ? mrAbort : TPatch_Add(parent, ports, std::move(refresh)).ShowModal();
}

TPatch_Add::TPatch_Add(QWidget* parent, const TPortArray& ports, std::function<void()> refresh)
    : TPatchDialog(parent, "Add Patches"), FSourceAID(ports[0]->ID), FSourceBID(ports.size() == 2 ? ports[1]->ID : 0),
      FRefresh(std::move(refresh)), FPicker(new TTargetPicker("vstPatchAdd")),
      mirethcb_Traffic(new TMirethComboBox("mirethcb_Traffic")),
      btn_Add_Traffic(NewButton("btn_Add_Traffic", "Add Traffic", TGlyph::Add)),
      lbl_SelectTraffic(NewHeading("lbl_SelectTraffic", {})), lbl_FromPortA(NewLabel("lbl_FromPortA")),
      lbl_FromPortB(NewLabel("lbl_FromPortB")), lbl_ToPortA(NewLabel("lbl_ToPortA")),
      lbl_ToPortB(NewLabel("lbl_ToPortB")), CheckBox1(New<QCheckBox>("CheckBox1", "Swap Pair"))
{
    Body->addWidget(FPicker, 1);
    FPicker->AddRow(NewLabel("lbl_Traffic", "Traffic"), CreateTrafficPanel());
    FPicker->AddRow(NewLabel("lbl_Preview", "Preview"), CreatePreviewPanel());
    MakeSizeable(1100, 680);
    FillTrafficList();
    ShowPreview();

    connect(FPicker, &TTargetPicker::TargetsChanged, this, &TPatch_Add::ShowPreview);
    connect(CheckBox1, &QCheckBox::toggled, this, &TPatch_Add::ShowPreview);
    // Typing can change the text without changing the index, so both signals are needed. One
    // choice may raise both, which does no harm because PickTraffic works everything out afresh.
    connect(mirethcb_Traffic, &QComboBox::editTextChanged, this, &TPatch_Add::PickTraffic);
    connect(mirethcb_Traffic, &QComboBox::currentIndexChanged, this, &TPatch_Add::PickTraffic);
    OnClick(btn_Add_Traffic, [this] { AddTraffic(); });
}

QWidget* TPatch_Add::CreateTrafficPanel()
{
    mirethcb_Traffic->FixedList = true;
    mirethcb_Traffic->SetUpperCase();
    mirethcb_Traffic->setMinimumContentsLength(32);
    mirethcb_Traffic->setAccessibleName("Traffic");

    auto* panel = New<QWidget>("pnl_Traffic");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mirethcb_Traffic);
    row->addWidget(btn_Add_Traffic);
    row->addStretch();
    return panel;
}

QWidget* TPatch_Add::CreatePreviewPanel()
{
    // One patch cannot be crossed, and the preview must not show it so.
    CheckBox1->setEnabled(FSourceBID != 0);

    auto* panel = New<QFrame>("pnl_Preview");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(24);
    grid->addWidget(lbl_SelectTraffic, 0, 0, 1, 3);
    grid->addWidget(lbl_FromPortA, 1, 0);
    grid->addWidget(lbl_ToPortA, 1, 1);
    grid->addWidget(lbl_FromPortB, 2, 0);
    grid->addWidget(lbl_ToPortB, 2, 1);
    grid->addWidget(CheckBox1, 1, 2, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (QLabel* line : {lbl_FromPortA, lbl_ToPortA, lbl_FromPortB, lbl_ToPortB})
        line->setWordWrap(true); // the warning is at the end
    return panel;
}

void TPatch_Add::FillTrafficList()
{
    std::vector<std::pair<std::string, const TOrmTraffic*>> sorted;
    // The upper-case key makes the order ignore ASCII case, and the original name is still the one
    // displayed.
    for (const TOrmTraffic& traffic : SiteData->TrafficList)
        sorted.emplace_back(UpperAscii(traffic.TrafficName), &traffic);
    std::ranges::sort(sorted);

    TTexts names;
    FListedTrafficIDs.clear();
    // Names and IDs are added in the same pass, so item n of the combo box corresponds to
    // FListedTrafficIDs[n]. PickTraffic relies on this.
    for (const auto& [key, traffic] : sorted) {
        names.push_back(traffic->TrafficName);
        FListedTrafficIDs.push_back(traffic->ID);
    }

    // Without the blocker, refilling the box would run PickTraffic halfway and could overwrite
    // FTrafficID before it is looked up below. Since no signal gets out, callers have to update
    // the preview themselves.
    const QSignalBlocker quiet(mirethcb_Traffic);
    mirethcb_Traffic->SetItems(names);
    // With listed IDs 4, 9, 2 and FTrafficID 9, item 1 is selected. If nothing has been chosen, or
    // the traffic is gone after a reload, the index is -1.
    const auto chosen = std::ranges::find(FListedTrafficIDs, FTrafficID);
    mirethcb_Traffic->setCurrentIndex(chosen == FListedTrafficIDs.end() ? -1 : int(chosen - FListedTrafficIDs.begin()));
}

void TPatch_Add::PickTraffic()
{
    // An empty text means no traffic, whatever item the box still reports. A negative item becomes
    // ID 0 and is not used as an index.
    const int item = TextOf(mirethcb_Traffic).empty() ? -1 : mirethcb_Traffic->ChosenItem();
    FTrafficID = item < 0 ? 0 : FListedTrafficIDs[size_t(item)];
    ShowPreview();
}

void TPatch_Add::AddTraffic()
{
    if (Tfrm_Traffic_AddEditDelete::ExecuteNew(this) != mrOk)
        return;
    FPicker->ClearTargetTree(); // it is painted while a failed refresh shows its message
    // The reload replaces the cached records, so the tree must be cleared before it, and tree,
    // traffic list and preview filled again after it. The earlier traffic choice is kept by ID;
    // the new traffic is listed but not selected.
    FRefresh();
    FPicker->FillTargetTree();
    FillTrafficList();
    ShowPreview();
    // After a failed reload there may be no loaded site, and then no further traffic can be added
    // from here.
    btn_Add_Traffic->setEnabled(SiteData->IsLoaded());
}

void TPatch_Add::ShowPreview()
{
    const TOrmTraffic* traffic = SiteData->TrafficByID.Find(FTrafficID);
    const auto [targetA, targetB] = FPicker->Targets();
    const bool crossed = CheckBox1->isChecked();
    lbl_SelectTraffic->setText(traffic ? Qs(traffic->TrafficName) : "Select Traffic");
    lbl_FromPortA->setText(MarkedPortText(SiteData->PortByID.Find(FSourceAID)));
    lbl_FromPortB->setText(MarkedPortText(SiteData->PortByID.Find(FSourceBID)));
    lbl_ToPortA->setText(MarkedPortText(crossed ? targetB : targetA));
    lbl_ToPortB->setText(MarkedPortText(crossed ? targetA : targetB));
}

TResult<TPortPlan> TPatch_Add::Plan() const
{
    // Looked up again because a reload may have removed a port since the dialog opened. The result
    // is then null and the plan is refused below.
    const TOrmPort* sourceA = SiteData->PortByID.Find(FSourceAID);
    const TOrmPort* sourceB = SiteData->PortByID.Find(FSourceBID);
    const auto [targetA, targetB] = FPicker->Targets();
    if (!SiteData->TrafficByID.Find(FTrafficID))
        return Refused("Traffic error - Please review patch data");
    if (!sourceA || !targetA)
        return Refused("Patch A error - Please review patch data");

    TPortPairs pairs = {{sourceA, targetA}};
    // This tests the stored ID, not the pointer: a second source that has disappeared from the
    // cache is refused, instead of quietly leaving just one patch. With a single source, any
    // second target is ignored.
    if (FSourceBID != 0) {
        if (!sourceB || !targetB)
            return Refused("Patch B error - Please review patch data");
        pairs.push_back({sourceB, targetB});
        // Only the targets change places. Sources 1 and 2 with targets 11 and 12 become 1 to 12
        // and 2 to 11, as the preview shows them.
        if (CheckBox1->isChecked())
            std::swap(pairs[0].Target, pairs[1].Target);
    }
    return PlanPatchAdd(pairs, FTrafficID, SiteData->User.UName);
}

void TPatch_Add::OkClick()
{
    // The plan is made at this point from the current choices, and a refusal reaches Apply in the
    // same result type as a finished plan.
    Apply(Plan(), "Error updating patches");
}
