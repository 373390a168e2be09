// The dialog that patches one or two ports to others and gives them their traffic.
#pragma once

#include "editors/patch/PatchDialog.h"
#include "editors/patch/TargetPicker.h"

class QCheckBox;
class TMirethComboBox;

class TPatch_Add : public TPatchDialog {
public:
    // `refresh` reloads the cache after a traffic has been added, so `ports` may be dangling afterwards.
    static TModalResult Execute(QWidget* parent, const TPortArray& ports, std::function<void()> refresh);

private:
    TPatch_Add(QWidget* parent, const TPortArray& ports, std::function<void()> refresh);
    QWidget* CreateTrafficPanel();
    QWidget* CreatePreviewPanel();
    void FillTrafficList();
    void PickTraffic();
    void AddTraffic();
    void ShowPreview();
    TResult<TPortPlan> Plan() const;
    void OkClick() override;

    // Only IDs are kept, since they outlast a reload.
    TID FSourceAID;
    TID FSourceBID; // 0 with one source
    TID FTrafficID = 0;
    std::vector<TID> FListedTrafficIDs; // of the combo box's items
    std::function<void()> FRefresh;

    TTargetPicker* FPicker;
    TMirethComboBox* mirethcb_Traffic;
    QPushButton* btn_Add_Traffic;
    QLabel* lbl_SelectTraffic;
    QLabel* lbl_FromPortA;
    QLabel* lbl_FromPortB;
    QLabel* lbl_ToPortA;
    QLabel* lbl_ToPortB;
    QCheckBox* CheckBox1;
};
