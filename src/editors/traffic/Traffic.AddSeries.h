// The dialog that adds a numbered run of traffic records.
#pragma once

#include "editors/page/Entries.h"
#include "widgets/Dialog.h"

class QListWidget;

class TTrafficAddSeries : public TDialog {
public:
    static TModalResult Execute(QWidget* parent);

private:
    explicit TTrafficAddSeries(QWidget* parent);
    TResult<TTexts> Names() const;
    void FillPreview();
    TStatus SaveSeries() const;
    void OkClick() override;

    QLineEdit* edt_FirstTraffic;
    TSpinEdit* se_NumEntries;
    QListWidget* lstbx_Preview;
};
