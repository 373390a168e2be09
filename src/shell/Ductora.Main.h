// The main window: the current site, a tab for each page, and the one refresh that follows every change.
#pragma once

#include "editors/page/RecordPage.h"

#include <QMainWindow>

class QTabWidget;
class TWBForm;

class TDuctora_Main : public QMainWindow {
public:
    // Makes SiteData, for CurrentUserID. The destructor releases it and the connection, and saves the settings.
    TDuctora_Main();
    ~TDuctora_Main() override;

    void SelectSite(TID siteID);
    void RefreshAll();

private:
    void CreateActions();
    void CreateMenus();
    QWidget* CreateToolBar();
    void CreatePages();
    void AddPage(TRecordPage* page, const QString& caption);
    void ApplyUserRole();
    void GenerateRecords();
    void UpdateActions();

    QTabWidget* PageControl1;
    QLabel* lbl_Site;
    QLabel* lbl_NotLoaded;
    QMenu* mnu_Admin = nullptr;
    QAction* act_SiteSelect = nullptr;
    QAction* act_SiteRefresh = nullptr;
    QAction* act_SiteErrorCheck = nullptr;
    QAction* act_GenerateRecords = nullptr;
    QAction* act_ExportRecords = nullptr;
    std::vector<TRecordPage*> FPages;
    TWBForm* WBForm = nullptr;
};
