// The window that lists all sites.
#pragma once

#include "editors/page/Manager.h"
#include "editors/site/SITE.AddEditDelete.h"

class TSiteManager : public TManager<TOrmSite, Tfrm_Site_AddEditDelete> {
public:
    static TModalResult Execute(QWidget* parent);

private:
    explicit TSiteManager(QWidget* parent);
};
