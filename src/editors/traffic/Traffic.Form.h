// The Traffic page: the site's named circuits, and how many ports carry each.
#pragma once

#include "editors/page/RecordPage.h"
#include "widgets/RecordList.h"

class TTrafficForm : public TRecordPage {
public:
    explicit TTrafficForm(QWidget* parent = nullptr);

    void SaveSelection() override;
    void LoadFromSiteData() override;

private:
    void CreateMenu();

    TRecordList<TOrmTraffic>* vstTraffic;
    QStatusBar* StatusBar1;
    TID FSavedTrafficID = 0;
};
