// The bar above a list in which its filter is typed.
#pragma once

#include "widgets/RecordList.h"

#include <QFrame>

class QLineEdit;

class TFilterBar : public QFrame {
public:
    explicit TFilterBar(TRecordListBase* list);

    // For a list that has been refilled.
    void ApplyFilter();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TRecordListBase* FList;
    QLineEdit* edt_Filter;
};
