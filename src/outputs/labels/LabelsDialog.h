// The base of the three dialogs that ask which kinds of label to print. OK builds them and opens the preview.
#pragma once

#include "platform/report/Report.h"
#include "widgets/Dialog.h"

#include <QCheckBox>

class TLabelsDialog : public TDialog {
protected:
    TLabelsDialog(QWidget* parent, const QString& title, const QString& buttonPrefix);

    virtual void BuildLabels() = 0;

    void AddHeading(const QString& name, const QString& text);
    QCheckBox* AddCheckBox(const QString& name, const QString& caption, bool checked = true);

    void AddFittedLabels(const TTexts& texts);

    // A kind that cannot be read is reported and left out; the others are still previewed.
    template <class T>
    T Read(const TResult<T>& texts, const QString& kind)
    {
        Succeeded(this, texts, "Error reading the " + kind);
        return texts.ValueOr({});
    }

    TReport FReport;

private:
    void OkClick() final;
};
