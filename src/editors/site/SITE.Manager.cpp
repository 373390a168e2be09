#include "editors/site/SITE.Manager.h"

static TRecordList<TOrmSite>* NewSiteList()
{
    const TColumns<TOrmSite> columns = {
        {"ID", 50, 50, Number(&TOrmSite::ID)},
        {"STAC", 90, 90, Text(&TOrmSite::SiteSTAC)},
        {"Site Name", 250, 250, Text(&TOrmSite::SiteName)},
        {"Notes", 250, 250, Text(&TOrmSite::Notes)},
        {"Created On", 120, 120, DateTime(&TOrmSite::CreatedOn)},
        {"Created By", 80, 80, Text(&TOrmSite::CreatedBy)},
        {"Edited On", 120, 120, DateTime(&TOrmSite::EditedOn)},
        {"Edited By", 80, 80, Text(&TOrmSite::EditedBy)},
    };
    return new TRecordList<TOrmSite>({.Name = "vstSites", .MultiSelect = false, .SingleSortColumn = "STAC"}, columns,
                                     nullptr);
}

TModalResult TSiteManager::Execute(QWidget* parent)
{
    return TSiteManager(parent).ShowManager();
}

TSiteManager::TSiteManager(QWidget* parent)
    : TManager(parent,
               {"Site Manager", "Sites", "Add a new site", "Edit the selected site", "Delete the selected site"},
               NewSiteList(), "ORDER BY SiteSTAC")
{
}
