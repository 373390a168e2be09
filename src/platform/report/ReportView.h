// Shows the labels of a report below one another, each in its true proportions, with its number and length.
#pragma once

#include "platform/report/Report.h"

#include <QAbstractScrollArea>

class TReportView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Borrows the report.
    explicit TReportView(const TReport& report, QWidget* parent = nullptr);

    // At 100 a label is as large on the screen as on the tape.
    int ZoomPercent() const;
    void Zoom(int steps);

    const TReport& Report() const { return FReport; }

signals:
    void ZoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double PixelsPerMillimetre() const;
    int RowHeight() const;
    int GutterWidth() const;
    void UpdateScrollBars();

    const TReport& FReport;
    int FZoomStep;
};
