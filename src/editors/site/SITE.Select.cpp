#include "editors/site/SITE.Select.h"

#include "model/Connection.h"

#include <QCheckBox>

namespace {

constexpr char LoadFailureText[] = "Error retrieving the list of sites";

TColumns<TOrmSite> SiteColumns()
{
    return {
        {"ID", 50, 50, Number(&TOrmSite::ID), TAlign::Centre},
        {"STAC", 80, 80, Text(&TOrmSite::SiteSTAC)},
        {"Site Name", 100, 100, Text(&TOrmSite::SiteName)}, // and whatever width is left
    };
}

} // namespace

TModalResult TSite_Select_VST::Execute(QWidget* parent, TID& siteID)
{
    TSite_Select_VST dialog(parent);
    // A server that only declined may still give the list of all sites.
    if (const TStatus loaded = dialog.LoadSites();
        !Succeeded(parent, loaded, LoadFailureText) && loaded.Failure().Kind != TFailureKind::Refused)
        return mrAbort;
    const TModalResult result = dialog.ShowModal();
    if (result == mrOk)
        siteID = dialog.FSelectedID;
    return result;
}

TSite_Select_VST::TSite_Select_VST(QWidget* parent)
    : TDialog(parent, "Select Site"), VST(new TRecordList<TOrmSite>({.Name = "VST",
                                                                     .EmptyText = "No Records",
                                                                     .MultiSelect = false,
                                                                     .KeepLayout = false,
                                                                     .SingleSortColumn = "STAC"},
                                                                    SiteColumns(), this)),
      pnl_Filter(new TFilterBar(VST)), cbx_SiteFilter(New<QCheckBox>("cbx_SiteFilter", " Show all sites")),
      StatusBar1(NewStatusBar())
{
    VST->Header().setStretchLastSection(true);
    cbx_SiteFilter->setToolTip("Show all sites or just sites with data");
    Body->addWidget(pnl_Filter);
    Body->addWidget(VST);
    Footer->insertWidget(0, cbx_SiteFilter);
    layout()->addWidget(StatusBar1);
    FixSize(617, 638);

    connect(VST, &TRecordListBase::RowDoubleClicked, btn_Ok, &QPushButton::click);
    connect(cbx_SiteFilter, &QCheckBox::toggled, this, [this] { Succeeded(this, LoadSites(), LoadFailureText); });
}

TStatus TSite_Select_VST::LoadSites()
{
    const auto listed = SiteService->ListSelect(!cbx_SiteFilter->isChecked());
    FSites.clear();
    for (const TSiteSelect& site : listed.ValueOr({})) {
        FSites.push_back({.SiteSTAC = site.SiteSTAC, .SiteName = site.SiteName});
        FSites.back().ID = site.ID;
    }
    VST->SetRows(FSites);
    pnl_Filter->ApplyFilter();
    StatusBar1->showMessage(Format("Sites = %d", FSites.size()));
    return listed.Status();
}

void TSite_Select_VST::OkClick()
{
    const TOrmSite* site = VST->FirstSelected();
    if (!site)
        return ShowMessage(this, "Please select a site");
    FSelectedID = site->ID;
    done(mrOk);
}
