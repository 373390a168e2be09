/*
 * Filters a list while the user types, and hands Up and Down to that list so that the focus can
 * stay in the edit.
 */
#include "widgets/FilterBar.h"

#include "widgets/Controls.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

TFilterBar::TFilterBar(TRecordListBase* list) : FList(list), edt_Filter(NewEdit("edt_Filter"))
{
    setObjectName("pnl_Filter");
    QPalette shaded = palette();
    // A factor of 115 divides the brightness by 1.15, so 230 becomes 200.
    shaded.setColor(QPalette::Window, shaded.color(QPalette::Window).darker(115));
    setPalette(shaded);
    // Without this a child widget does not paint the Window colour of its palette.
    setAutoFillBackground(true);

    QPushButton* btn_FilterClear = NewButton("btn_FilterClear", "Clear");
    auto* row = new QHBoxLayout(this);
    row->addWidget(NewLabel("lbl_Filter", "Filter"));
    row->addWidget(edt_Filter, 1);
    row->addWidget(btn_FilterClear);

    connect(edt_Filter, &QLineEdit::textChanged, this, &TFilterBar::ApplyFilter);
    connect(btn_FilterClear, &QPushButton::clicked, this, [this] {
        // Clearing a text emits textChanged, which applies the empty filter; no call of
        // ApplyFilter is needed here.
        edt_Filter->clear();
        edt_Filter->setFocus();
    });
}

void TFilterBar::ApplyFilter()
{
    FList->ApplyFilter(edt_Filter->text());
}

// The arrow keys, which the edit has no use for, move through the matches.
void TFilterBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        QCoreApplication::sendEvent(FList, event);
    else
        QFrame::keyPressEvent(event);
}
