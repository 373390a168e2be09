// The dialog that adds a run of ports, or one custom port, to a system. It opens with what was entered the last time.
#pragma once

#include "editors/page/RecordDialog.h"
#include "editors/sys/SystemPorts.h"

class TSYSPortsAdd : public TDialog {
public:
    static TModalResult Execute(QWidget* parent, const TOrmNode* system);

private:
    TSYSPortsAdd(QWidget* parent, const TOrmNode& system, const TSysAddPorts_State& state);
    TSysAddPorts_State Entries() const;
    void OkClick() override;
    void AddCustomPort(const TPortPlan& rows);

    const TOrmNode& FSystem;
    QLineEdit* cxte_Rack;
    QSpinBox* cxse_Shelf;
    QSpinBox* cxse_SubShelf;
    QSpinBox* cxse_Card;
    QSpinBox* cxse_FirstPort;
    QSpinBox* cxse_NumPorts;
    QLineEdit* cxte_CustPort;
    QComboBox* cxcb_PortType;
    QComboBox* cxcb_TermType;
    TMemo* cxm_Notes;
};

// The hints that the splitter dialog shows too.
inline constexpr char SubShelfHint[] = "Used in the case of ATN and Metro systems";
inline constexpr char PortRunHint[] = "Will create number ports sequentially starting from Port";
