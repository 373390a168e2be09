// The dialog that adds, edits or deletes a site.
#pragma once

#include "editors/page/RecordDialog.h"

class Tfrm_Site_AddEditDelete : public TRecordDialog {
public:
    static TModalResult ExecuteNew(QWidget* parent);
    static TModalResult ExecuteEdit(QWidget* parent, const TOrmSite& site);
    static TModalResult ExecuteDelete(QWidget* parent, const TOrmSite& site);

private:
    Tfrm_Site_AddEditDelete(QWidget* parent, TEditMode mode, const TOrmSite& site);
    void OkClick() override;

    const TOrmSite FSite;
    QLineEdit* edt_SiteStac;
    QLineEdit* edt_SiteName;
    TMemo* mmo_Notes;
};
