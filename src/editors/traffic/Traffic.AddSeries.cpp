#include "editors/traffic/Traffic.AddSeries.h"

#include "editors/traffic/TrafficSeries.h"
#include "model/Changes.h"

#include <QListWidget>

TModalResult TTrafficAddSeries::Execute(QWidget* parent)
{
    return TTrafficAddSeries(parent).ShowModal();
}

TTrafficAddSeries::TTrafficAddSeries(QWidget* parent)
    : TDialog(parent, "Add Traffic Series"), edt_FirstTraffic(NewUpperCaseEdit("edt_FirstTraffic")),
      se_NumEntries(new TSpinEdit("se_NumEntries", 1)), lstbx_Preview(New<QListWidget>("lstbx_Preview"))
{
    edt_FirstTraffic->setPlaceholderText("KBTX-KBTX OEG 0001");
    edt_FirstTraffic->setToolTip("Ensure the format is correct e.g. KBTX-KBTX OEG 0001");
    se_NumEntries->SetRange(1, 50);
    lstbx_Preview->setToolTip("These are the records that will be added.");
    lstbx_Preview->setFocusPolicy(Qt::ClickFocus);
    lstbx_Preview->setMinimumWidth(50 * fontMetrics().averageCharWidth()); // for its messages
    Body->addLayout(NewForm({
        {NewLabel("lbl_FirstTraffic", "First Traffic Name"), edt_FirstTraffic},
        {NewLabel("lbl_NumEntries", "Number of entries"), se_NumEntries},
        {NewLabel("lbl_Preview", "Preview"), lstbx_Preview},
    }));

    connect(edt_FirstTraffic, &QLineEdit::textChanged, this, &TTrafficAddSeries::FillPreview);
    connect(se_NumEntries->lineEdit(), &QLineEdit::textChanged, this, &TTrafficAddSeries::FillPreview);
}

TResult<TTexts> TTrafficAddSeries::Names() const
{
    return SeriesNames(TextOf(edt_FirstTraffic), int(se_NumEntries->Value().ValueOr(0)));
}

void TTrafficAddSeries::FillPreview()
{
    const TResult<TTexts> names = Names();
    lstbx_Preview->clear();
    for (const std::string& line : names ? *names : TTexts{names.Failure().Message})
        lstbx_Preview->addItem(Qs(line));
}

TStatus TTrafficAddSeries::SaveSeries() const
{
    if (const TResult<TOrmSite> site = ReadAgain<TOrmSite>(SiteData->Client, SiteData->Site.ID); !site)
        return site.Failure();
    TRestBatch batch = SiteData->Client.NewBatch(&TOrmTraffic::Table());
    for (const std::string& name : Names().ValueOr({})) {
        TOrmTraffic traffic{.SiteID = SiteData->Site.ID, .TrafficName = name};
        traffic.SetAuthor(SiteData->User.UName);
        batch.Add(traffic);
    }
    return SiteData->Client.Send(batch).Status();
}

void TTrafficAddSeries::OkClick()
{
    if (int count = 0; !ReadNumber(se_NumEntries, count))
        return;
    const TStatus saved = SaveSeries();
    Succeeded(this, saved, "Error adding record");
    done(NeedsReload(saved) ? mrOk : mrCancel);
}
