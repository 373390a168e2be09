// The dialog in which the user picks the site to work on.
#pragma once

#include "model/Model.Sites.h"
#include "widgets/Dialog.h"
#include "widgets/FilterBar.h"

class QCheckBox;

class TSite_Select_VST : public TDialog {
public:
    // Changes `siteID` only with mrOk.
    static TModalResult Execute(QWidget* parent, TID& siteID);

private:
    explicit TSite_Select_VST(QWidget* parent);
    TStatus LoadSites();
    void OkClick() override;

    std::vector<TOrmSite> FSites;
    TID FSelectedID = 0;
    TRecordList<TOrmSite>* VST;
    TFilterBar* pnl_Filter;
    QCheckBox* cbx_SiteFilter;
    QStatusBar* StatusBar1;
};
