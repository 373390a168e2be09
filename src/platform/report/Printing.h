// Printing a report, one page per label, each of its own length.
#pragma once

#include "platform/base/Result.h"
#include "platform/report/Report.h"

#include <QPageLayout>

class QPrinter;

QPageLayout PageLayoutOf(const TReportPage& page);

// The pages and copies that the printer is set to, on that printer or into its PDF file. A job that is refused ends
// the run, and the failure says how far it got. Sending jobs changes the printer's settings: use it for one run only.
TStatus PrintReport(const TReport& report, QPrinter& printer);

// Replaces the file whole or not at all.
TStatus SaveReportAsPdf(const TReport& report, const QString& fileName);
