// The dialog that adds a run of ports, or one custom port, to a system. It opens with what was entered the last time.
#pragma once

#include "editors/page/Entries.h"
#include "editors/page/RecordDialog.h"
#include "editors/sys/SystemPorts.h"

class TSYSPortsAdd : public TDialog {
public:
    static TModalResult Execute(QWidget* parent, const TOrmNode* system);

private:
    TSYSPortsAdd(QWidget* parent, const TOrmNode& system, const TSysAddPorts_State& state);
    // A number that cannot be read is given as it was the last time.
    TSysAddPorts_State Entries() const;
    bool ReadRun(TSysAddPorts_State& entries) const;
    void OkClick() override;
    static TStatus AddCustomPort(const TPortPlan& rows);

    const TOrmNode& FSystem;
    QLineEdit* cxte_Rack;
    TSpinEdit* cxse_Shelf;
    TSpinEdit* cxse_SubShelf;
    TSpinEdit* cxse_Card;
    TSpinEdit* cxse_FirstPort;
    TSpinEdit* cxse_NumPorts;
    QLineEdit* cxte_CustPort;
    QComboBox* cxcb_PortType;
    QComboBox* cxcb_TermType;
    TMemo* cxm_Notes;
};

// The hints that the splitter dialog shows too.
inline constexpr char SubShelfHint[] = "Used in the case of ATN and Metro systems";
inline constexpr char PortRunHint[] = "Will create number ports sequentially starting from Port";
