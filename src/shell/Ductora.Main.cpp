#include "shell/Ductora.Main.h"

#include "editors/check/SITE.CheckErrors.h"
#include "editors/ifc/IFC.Form.h"
#include "editors/osp/OSP.Form.h"
#include "editors/patch/Patch.Form.h"
#include "editors/site/SITE.Manager.h"
#include "editors/site/SITE.Select.h"
#include "editors/sys/SYS.Form.h"
#include "editors/traffic/Traffic.Form.h"
#include "editors/users/Users.Manager.h"
#include "model/Connection.h"
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "outputs/workbook/WB.Form.h"
#include "shell/uVersionInfo.h"
#include "widgets/Theme.h"

#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

QToolButton* NewSpeedButton(const QString& name, QAction* action)
{
    auto* button = New<QToolButton>(name);
    button->setDefaultAction(action);
    button->setAccessibleName(action->toolTip());
    button->setAutoRaise(true);
    button->setIconSize({52, 52}); // the glyphs have no margin of their own
    button->setFixedSize(72, 72);
    return button;
}

} // namespace

TDuctora_Main::TDuctora_Main()
    : PageControl1(New<QTabWidget>("PageControl1")), lbl_Site(NewElidedLabel("lbl_Site", "SELECT SITE")),
      lbl_NotLoaded(NewLabel("lbl_NotLoaded", "The records of this site could not be read. Refresh to try again."))
{
    setObjectName("Ductora_Main");
    SiteData = std::make_unique<TSiteData>(CurrentUserID, *Client);
    (void)SiteData->LoadUser(); // a user who cannot be read has no rights, and the start-up says so
    ChooseThemeColours();

    CreateActions();
    CreateMenus();
    CreatePages();
    lbl_NotLoaded->setStyleSheet("padding: 6px; background: " + ThemeRed.name());

    setCentralWidget(new QWidget);
    auto* layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins(5, 5, 5, 0);
    layout->addWidget(CreateToolBar());
    layout->addWidget(lbl_NotLoaded);
    layout->addWidget(PageControl1, 1);
    setStatusBar(NewStatusBar());
    resize(1280, 800);

    UpdateActions();
    ApplyUserRole();
    setWindowTitle(Format("Ductora %s - Logged in as `%s`", AppVersion, SiteData->User.UName));
}

TDuctora_Main::~TDuctora_Main()
{
    delete takeCentralWidget(); // the pages save their layouts, and borrow the cache's rows
    SiteData.reset();
    Disconnect();
    if (const TStatus saved = Config->Save(); !saved)
        qWarning("%s", saved.Failure().Message.c_str());
}

void TDuctora_Main::CreateActions()
{
    act_SiteSelect = NewAction(this, {"act_SiteSelect", "Select Site", "Select Site", TGlyph::Site}, [this] {
        if (TID siteID = SiteData->SiteID; TSite_Select_VST::Execute(this, siteID) == mrOk)
            SelectSite(siteID);
    });
    act_SiteRefresh =
        NewAction(this, {"act_SiteRefresh", "", "Refresh Site", TGlyph::Refresh}, [this] { RefreshAll(); });

    act_SiteErrorCheck = NewAction(this, {"act_SiteErrorCheck", "", "Check Site for Errors", TGlyph::Check},
                                   [this] { Tfrm_Site_CheckErrors::Execute(this); });

    act_GenerateRecords = NewAction(this, {"act_GenerateRecords", "", "Generate Site Records", TGlyph::Generate},
                                    [this] { GenerateRecords(); });
    act_ExportRecords = NewAction(this, {"act_ExportRecords", "", "Export Records", TGlyph::Export},
                                  [this] { WBForm->ExportRecords(); });
}

void TDuctora_Main::CreateMenus()
{
    const auto addMenu = [this](const QString& name, const QString& title, const TCommand& command, auto execute) {
        QMenu* menu = NewMenu(this, name, {NewAction(this, command, execute)}, title);
        menuBar()->addMenu(menu);
        return menu;
    };
    menuBar()->setObjectName("MainMenu");
    addMenu("mnu_File", "&File", {"act_Exit", "E&xit", "", TGlyph::Cancel}, [this] { close(); });
    addMenu("mnu_Sites", "&Sites", {"act_SiteManager", "Open Site Manager"}, [this] { TSiteManager::Execute(this); });
    mnu_Admin = addMenu("mnu_Admin", "&Admin", {"act_UserManager", "Open User Manager"},
                        [this] { TUserManager::Execute(this); });
    addMenu("mnuHelp", "&Help", {"act_About", "About"}, [this] { TfrmVersionInfo::Execute(this); });
}

QWidget* TDuctora_Main::CreateToolBar()
{
    QFont font("Tahoma", -1, QFont::Bold);
    font.setPixelSize(37);
    lbl_Site->setFont(font);

    auto* panel = New<QWidget>("pnl_ToolBar");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 4);
    row->addWidget(NewSpeedButton("sbtn_SiteSelect", act_SiteSelect));
    row->addWidget(lbl_Site, 1);
    row->addWidget(NewSpeedButton("sbtn_Refresh", act_SiteRefresh));
    row->addWidget(NewSpeedButton("sbtn_ErrorCheck", act_SiteErrorCheck));
    row->addWidget(NewSpeedButton("sbtn_ExportExcel5", act_ExportRecords));
    row->addWidget(NewSpeedButton("sbtn_Ductora", act_GenerateRecords));
    return panel;
}

void TDuctora_Main::CreatePages()
{
    AddPage(new TOSPForm, "OSP`s");
    AddPage(new TIFCForm, "IFC`s");
    AddPage(new TSYSForm, "SYS`s");
    AddPage(new TTrafficForm, "Traffic");
    AddPage(new TPatchForm, "Patch");

    WBForm = new TWBForm;
    PageControl1->addTab(WBForm, "Workbook");
}

void TDuctora_Main::AddPage(TRecordPage* page, const QString& caption)
{
    FPages.push_back(page);
    PageControl1->addTab(page, caption);
    connect(page, &TRecordPage::RefreshRequested, this, &TDuctora_Main::RefreshAll);
}

void TDuctora_Main::ApplyUserRole()
{
    UserMayEdit = SiteData->User.MayEdit();
    mnu_Admin->menuAction()->setVisible(SiteData->User.IsAdmin());
    mnu_Admin->actions().first()->setEnabled(SiteData->User.IsAdmin());
}

void TDuctora_Main::SelectSite(TID siteID)
{
    // The refresh tries once more to read the row.
    Succeeded(this, SiteData->SetSiteID(siteID), "SiteData - Error retrieving site record");
    RefreshAll();
}

void TDuctora_Main::RefreshAll()
{
    TStatus loaded;
    {
        // No events are handled in here, so nothing is painted while the pages' rows are dangling.
        const TWaitCursor waiting;
        for (TRecordPage* page : FPages)
            page->SaveSelection();
        loaded = SiteData->LoadAll();
        for (TRecordPage* page : FPages)
            page->LoadFromSiteData();
        WBForm->ClearWorkbook(); // it no longer matches the records
        if (SiteData->SiteID > 0)
            lbl_Site->setText(Qs(SiteData->Site.SiteSTAC + " -  " + SiteData->Site.SiteName));
        UpdateActions();
    }
    Succeeded(this, loaded, "Error retrieving the site's records");
}

void TDuctora_Main::GenerateRecords()
{
    WBForm->GenerateRecords();
    UpdateActions();
    if (WBForm->HasWorkbook())
        PageControl1->setCurrentWidget(WBForm);
}

void TDuctora_Main::UpdateActions()
{
    const bool loadFailed = SiteData->SiteID > 0 && !SiteData->IsLoaded();
    lbl_NotLoaded->setVisible(loadFailed);
    act_SiteRefresh->setEnabled(SiteData->HasNodes() || loadFailed);
    act_SiteErrorCheck->setEnabled(SiteData->HasNodes());
    act_GenerateRecords->setEnabled(SiteData->HasNodes());
    act_ExportRecords->setEnabled(WBForm->HasWorkbook());
    PageControl1->setTabVisible(PageControl1->indexOf(WBForm), WBForm->HasWorkbook());
}
