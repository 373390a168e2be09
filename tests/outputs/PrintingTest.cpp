// From the preview, through the print dialog and CUPS, to what a tape printer's driver is given.
#include "outputs/labels/Labels.Preview.h"
#include "outputs/labels/Labels.Tools.h"
#include "support/Gui.h"
#include "support/PrintServer.h"

#include <QBitmap>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPushButton>

namespace {

using TNumbers = std::vector<int>;
// The print dialog's controls and what to enter into them; nothing stands for a click.
using TChoices = std::vector<std::pair<QString, QString>>;

QRect InkOf(const QImage& image)
{
    // Thresholding turns each pixel black or white without dither, so the region's bounds are the
    // smallest rectangle around the dark ones.
    return QRegion(QBitmap::fromImage(image, Qt::ThresholdDither)).boundingRect();
}

// To half a millimetre: the same size, and ink in the same place.
bool Shows(const QImage& printed, const TReportPage& label)
{
    // Pixels to the millimetre at the driver's own resolution, so the expected label is painted on
    // the same grid as the printed one.
    const double scale = printed.dotsPerMeterX() / 1000.0;
    QImage expected((QSizeF(label.PaperWidth, TapeWidth) * scale).toSize(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.scale(scale, scale);
    PaintPage(painter, label);
    painter.end();

    const auto near = [scale](const QRect& a, const QRect& b) {
        // Comparing both corners catches a shift as well as a change of size. Half a millimetre is
        // scale / 2 pixels.
        const QPoint start = a.topLeft() - b.topLeft(), end = a.bottomRight() - b.bottomRight();
        return std::max({qAbs(start.x()), qAbs(start.y()), qAbs(end.x()), qAbs(end.y())}) <= scale / 2;
    };
    return near(printed.rect(), expected.rect()) && near(InkOf(printed), InkOf(expected));
}

void PressOk(QWidget& dialog, const TSteps& steps = {})
{
    // Only the dialog's own button box is wanted, not one nested deeper inside it.
    auto* buttons = dialog.findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly);
    Drive([&] { buttons->button(QDialogButtonBox::Ok)->click(); }, steps);
}

// Fills in the print dialog, does `more` there, and presses Print.
TStep Choose(const TChoices& choices, const TStep& more = {}, const TSteps& complaints = {})
{
    return Dialog("Print", [=](QWidget& dialog) {
        // A failure to pick the printer ends the step here, so OK is not pressed with another
        // printer selected.
        ASSERT_NO_FATAL_FAILURE(Enter(dialog, "printers", "Tape"));
        for (const auto& [name, text] : choices) {
            if (text.isEmpty())
                Find<QAbstractButton>(dialog, name).click();
            else
                Enter(dialog, name, text);
        }
        // This runs when the choices are made but before OK, so a test can open further dialogs or
        // change the server while the print dialog is up.
        if (more)
            more(dialog);
        PressOk(dialog, complaints);
    });
}

TStep Failure(const QString& reason)
{
    // The box has a fixed headline, checked by Message; the reason stands apart in the informative
    // text.
    return [=](QWidget& box) {
        EXPECT_EQ(box.property("informativeText").toString(), reason);
        Message("Error printing labels")(box);
    };
}

class Printing : public testing::Test {
protected:
    // 1 and 2 are equally long, and so are 4 and 5. No two have their ink in the same place.
    Printing()
    {
        AddIFCCableLabel(Report, "TF 0001", "KBTX  R1S1D1P1-12", "KBTX  A9S4F1P1-12");
        AddIFCCableLabel(Report, "TF 0002", "KBTX  R1", "KBTX  A9");
        AddFittedLabel(Report, "SHELF 1");
        Report.back().PaperWidth = 99; // nearly a size that the driver has a name for
        // Labels 4 and 5 each fill a different one of the two lines, so they have the same length
        // but their ink differs in place.
        AddDrawerLegendLabel(Report, "AAA-KBTX", "");
        AddDrawerLegendLabel(Report, "", "OEG 1");
        AddFittedLabel(Report, "7");
    }

    void Print(const TSteps& steps)
    {
        Drive([&] { TLabelsPreview::ShowReport(nullptr, Report); },
              {Dialog("Label Preview", [&](QWidget& preview) { Click(preview, "btn_Ok", steps); })});
    }

    // What came off the tape, by the preview's numbers; 0 for a piece that is none of the labels.
    TNumbers Tape()
    {
        // The jobs are kept so that a test can look at their options after checking the pages.
        Jobs = Server.TakeJobs();
        TNumbers numbers;
        for (const TDriverJob& job : Jobs) {
            for (const QImage& page : job.Pages) {
                // A page is recognised by painting each label and comparing. The first match wins,
                // which is why no two labels may look alike. The result counts from 1, like the
                // preview.
                const auto label = std::ranges::find_if(Report, std::bind_front(Shows, page));
                numbers.push_back(label == Report.end() ? 0 : int(label - Report.begin()) + 1);
            }
        }
        return numbers;
    }

    TPrintServer Server;
    TReport Report;
    QList<TDriverJob> Jobs;
};

TEST_F(Printing, GivesEachLabelItsOwnLengthAndEveryJobTheChosenProperties)
{
    const TStep properties = Dialog("Printer Properties", [](QWidget& dialog) {
        Enter(dialog, "pagesPerSheetCombo", "2 (2x1)");
        // The driver's options sit in combo boxes that are told apart by their entries, so each
        // box is searched for the two texts.
        for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
            for (const char* choice : {"ContinuousPrinting", "ChainPrinting"}) {
                if (box->findText(choice) >= 0)
                    box->setCurrentText(choice);
            }
        }
        PressOk(dialog);
    });
    Print({Choose({})});
    EXPECT_THAT(Tape(), ElementsAre(1, 2, 3, 4, 5, 6));
    // Neighbours of equal length share a job: 1 and 2, then 3, then 4 and 5, then 6. That makes
    // four jobs for six labels.
    EXPECT_EQ(Jobs.size(), 4);
    for (const TDriverJob& job : Jobs)
        EXPECT_THAT(job.Options, testing::IsSupersetOf({"AutoCut", "noChainPrinting"}));

    // These queue defaults would double, reverse or scale the labels. Together with two pages per
    // sheet from the properties, they must not change what comes off the tape.
    for (const char* option : {"copies-default=2", "outputorder-default=reverse", "fit-to-page-default=true"})
        Server.Run("/usr/sbin/lpadmin", {"-p", "Tape", "-o", option});
    Print({Choose({}, [&](QWidget& dialog) { Click(dialog, "properties", {properties}); })});
    EXPECT_THAT(Tape(), ElementsAre(1, 2, 3, 4, 5, 6));
    // The properties chosen once in the dialog must reach each of the jobs, not just the first.
    for (const TDriverJob& job : Jobs)
        EXPECT_THAT(job.Options, testing::Each(testing::Not(testing::AnyOf("AutoCut", "noChainPrinting"))));
}

TEST_F(Printing, AppliesCopiesRangesAndOrderToTheWholeRun)
{
    // Odd and even go by the label's own number, so the odd ones of 2 to 5 are 3 and 5, not the
    // first and third chosen. A range without an end runs to the last label, and "4-9" stops at 6.
    // Copies repeat the whole run unless collating is switched off: 1, 3, 1, 3 against 4, 4, 5, 5,
    // 6, 6.
    const std::pair<TChoices, TNumbers> cases[] = {
        {{{"pagesRadioButton", ""}, {"pagesLineEdit", "2-3"}}, {2, 3}},
        {{{"pagesRadioButton", ""}, {"pagesLineEdit", "1,3"}, {"copies", "2"}}, {1, 3, 1, 3}},
        {{{"printRange", ""}, {"from", "4"}, {"copies", "2"}, {"collate", ""}}, {4, 4, 5, 5, 6, 6}},
        {{{"pageSetCombo", "Even Pages"}, {"reverse", ""}}, {6, 4, 2}},
        {{{"printRange", ""}, {"from", "2"}, {"to", "5"}, {"pageSetCombo", "Odd Pages"}}, {3, 5}},
        {{{"pagesRadioButton", ""}, {"pagesLineEdit", "2,4-9"}, {"pageSetCombo", "Even Pages"}}, {2, 4, 6}},
        {{{"printRange", ""}, {"to", "3"}, {"copies", "2"}, {"reverse", ""}}, {3, 2, 1, 3, 2, 1}},
    };
    for (const auto& [choices, expected] : cases) {
        Print({Choose(choices)});
        EXPECT_EQ(Tape(), expected);
    }
}

TEST_F(Printing, SaysWhyNothingWasSent)
{
    // There are six labels, so page 7 is a valid entry that selects nothing.
    Print({Choose({{"pagesRadioButton", ""}, {"pagesLineEdit", "7"}}), Failure("There is nothing to print.")});
    const TStep mistyped = [](QWidget& box) { EXPECT_EQ(box.windowTitle(), "Invalid Pages Definition"); };
    Print({Choose({{"pagesRadioButton", ""}, {"pagesLineEdit", "2 to 3"}}, {}, {mistyped})});

    const QString noneSent = "\n\n0 of 6 labels were sent. The next to print is page 1.";
    // The queue still exists and can be picked in the dialog, but it refuses new jobs.
    Server.Run("/usr/sbin/cupsreject", {"Tape"});
    Print({Choose({}), Failure("Destination \"Tape\" is not accepting jobs." + noneSent)});
    EXPECT_THAT(Tape(), IsEmpty());
    // The server stops after the printer has been chosen, so the failure comes on sending and not
    // on opening the dialog.
    Print({Choose({}, [&](QWidget&) { Server.Stop(); }),
           Failure("The print service is not running, or no longer has this printer." + noneSent)});
}

TEST_F(Printing, StopsAtAFullQueueAndSaysWhereToGoOn)
{
    // A disabled queue still accepts jobs but holds them, so they pile up until the server refuses
    // more.
    Server.Run("/usr/sbin/cupsdisable", {"Tape"});
    // Two copies of 2 to 6 are ten labels. The jobs are 2, 3, 4 with 5, 6, and then 2 and 3 again:
    // six jobs with seven labels. The next job, 4 with 5, is refused, hence page 4 of copy 2.
    Print({Choose({{"printRange", ""}, {"from", "2"}, {"copies", "2"}}),
           Failure("Too many active jobs.\n\n7 of 10 labels were sent. The next to print is page 4 of copy 2.")});
    Server.Run("/usr/sbin/cupsenable", {"Tape"});
    // Once enabled, the queue prints exactly the seven labels counted as sent.
    EXPECT_THAT(Tape(), ElementsAre(2, 3, 4, 5, 6, 2, 3));
    // Starting at the page named in the message completes the second copy with no label doubled or
    // left out.
    Print({Choose({{"printRange", ""}, {"from", "4"}})});
    EXPECT_THAT(Tape(), ElementsAre(4, 5, 6));
}

} // namespace
