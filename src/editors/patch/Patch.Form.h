// The Patch page: every patch of the site, once. Patches are changed from the other pages' port lists.
#pragma once

#include "editors/page/RecordPage.h"
#include "editors/patch/PatchRecs.h"
#include "widgets/RecordList.h"

class TPatchForm : public TRecordPage {
public:
    explicit TPatchForm(QWidget* parent = nullptr);

    void SaveSelection() override;
    void LoadFromSiteData() override;

    // Both ends of every selected patch, also of one that the filter hides.
    TPortArray GetTailLabelPorts() const;

private:
    void CreateMenu();
    void CopyToClipboard() const;

    std::vector<TPatchRec> FPatchRecs;
    TRecordList<TPatchRec>* vstPatch;
    QStatusBar* StatusBar1;
    TID FSavedToPortID = 0;
};
