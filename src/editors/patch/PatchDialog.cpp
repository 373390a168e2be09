/*
 * Gives the patch dialogs their common way to finish and their common labels. A refused plan is
 * reported by its own message and never reaches StorePlan.
 */
#include "editors/patch/PatchDialog.h"

void TPatchDialog::Apply(const TResult<TPortPlan>& plan, const QString& failureText)
{
    if (plan)
        CloseIfDone(StorePlan(*SiteData, *plan), failureText);
    else
        ShowError(this, Qs(plan.Failure().Message));
}

QLabel* TPatchDialog::NewLine(const QString& name, int pixelSize, const QString& text)
{
    QLabel* label = NewLabel(name, text);
    QFont font = label->font();
    // The size asked for is a minimum: 16 on a font of 20 pixels stays 20. QFontInfo is asked
    // because QFont itself reports -1 when its size was set in points.
    font.setPixelSize(std::max(pixelSize, QFontInfo(font).pixelSize()));
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QLabel* TPatchDialog::NewHeading(const QString& name, const QString& text)
{
    return Bold(NewLine(name, 16, text));
}

QString TPatchDialog::PortText(const TOrmPort* port)
{
    return port ? Qs(port->GetLabelAndDescription()) : QString();
}

QString TPatchDialog::MarkedPortText(const TOrmPort* port)
{
    return PortText(port) + (port && port->IsPatched() ? "  (ERROR: Has Patch)" : "");
}
