#include "editors/site/SITE.AddEditDelete.h"

TModalResult Tfrm_Site_AddEditDelete::ExecuteNew(QWidget* parent)
{
    return Tfrm_Site_AddEditDelete(parent, TEditMode::Add, {}).ShowModal();
}

TModalResult Tfrm_Site_AddEditDelete::ExecuteEdit(QWidget* parent, const TOrmSite& site)
{
    return Tfrm_Site_AddEditDelete(parent, TEditMode::Edit, site).ShowModal();
}

TModalResult Tfrm_Site_AddEditDelete::ExecuteDelete(QWidget* parent, const TOrmSite& site)
{
    return Tfrm_Site_AddEditDelete(parent, TEditMode::Delete, site).ShowModal();
}

Tfrm_Site_AddEditDelete::Tfrm_Site_AddEditDelete(QWidget* parent, TEditMode mode, const TOrmSite& site)
    : TRecordDialog(parent, mode, RecordTitle(mode, "Site", site.ID)), FSite(site),
      edt_SiteStac(NewUpperCaseEdit("edt_SiteStac", site.SiteSTAC)),
      edt_SiteName(NewEdit("edt_SiteName", site.SiteName)), mmo_Notes(new TMemo("mmo_Notes", site.Notes))
{
    btn_Ok->setObjectName("btn_OK");
    Body->addLayout(NewForm({
        {NewLabel("lbl_STAC", "STAC"), edt_SiteStac},
        {NewLabel("lbl_SiteName", "Site Name"), edt_SiteName},
        {NewLabel("lbl_Notes", "Notes"), mmo_Notes},
    }));
}

void Tfrm_Site_AddEditDelete::OkClick()
{
    if (edt_SiteStac->text().isEmpty())
        return RefuseEntry("Site STAC must have a value", edt_SiteStac);
    TOrmSite site = FSite;
    site.SiteSTAC = TextOf(edt_SiteStac);
    site.SiteName = TextOf(edt_SiteName);
    site.Notes = mmo_Notes->Text();
    CloseIfDone(Write(FSite, site), FailureText());
}
