/*
 * Carries what the label dialogs share. A derived constructor fills Body from top to bottom
 * through AddHeading and AddCheckBox, and OK then has BuildLabels fill FReport for the preview.
 */
#include "outputs/labels/LabelsDialog.h"

#include "outputs/labels/Labels.Preview.h"
#include "outputs/labels/Labels.Tools.h"

TLabelsDialog::TLabelsDialog(QWidget* parent, const QString& title, const QString& buttonPrefix)
    : TDialog(parent, title)
{
    btn_Ok->setObjectName(buttonPrefix + "OK");
    btn_Cancel->setObjectName(buttonPrefix + "Cancel");
    Body->addStrut(280); // room for the title
    Body->setContentsMargins(6, 4, 6, 8);
}

void TLabelsDialog::AddHeading(const QString& name, const QString& text)
{
    // The strut is a spacer, which isEmpty does not count, so a heading that opens the body gets
    // no gap above it.
    Body->addSpacing(Body->isEmpty() ? 0 : 8);
    Body->addWidget(Bold(NewLabel(name, text)));
}

QCheckBox* TLabelsDialog::AddCheckBox(const QString& name, const QString& caption, bool checked)
{
    auto* box = New<QCheckBox>(name, caption);
    box->setChecked(checked);
    Body->addWidget(box);
    return box;
}

void TLabelsDialog::AddFittedLabels(const TTexts& texts)
{
    for (const std::string& text : texts)
        AddFittedLabel(FReport, text);
}

void TLabelsDialog::OkClick()
{
    BuildLabels();
    // The preview keeps a reference to FReport, not a copy.
    TLabelsPreview::ShowReport(this, FReport);
    // ShowReport returns nothing, so the result is mrOk however the preview was left.
    done(mrOk);
}
