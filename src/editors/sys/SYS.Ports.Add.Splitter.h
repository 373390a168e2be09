// The dialog that adds the inputs and outputs of optical splitters to a system.
#pragma once

#include "editors/page/Entries.h"
#include "editors/sys/SystemPorts.h"
#include "widgets/Dialog.h"

class TSYSPortsAdd_Splitter : public TDialog {
public:
    static TModalResult Execute(QWidget* parent, const TOrmNode* system);

private:
    // The entries of the inputs or of the outputs, whose names end in `suffix`.
    struct TSideFields {
        TSideFields(const QString& suffix, const QString& caption, int firstPort, int numPorts);
        bool Read(TSplitterSide& side) const;

        QLineEdit* Rack;
        TSpinEdit* Shelf;
        TSpinEdit* FirstPort;
        TSpinEdit* NumPorts;
        QComboBox* TermType;
        QGroupBox* Group;
    };

    TSYSPortsAdd_Splitter(QWidget* parent, const TOrmNode& system);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OkClick() override;

    const TOrmNode& FSystem;
    TSideFields FInputs;
    TSideFields FOutputs;
    TMemo* cxm_Notes;
};
