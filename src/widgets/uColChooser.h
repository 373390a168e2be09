// Shows or hides the columns of a list.
#pragma once

#include "widgets/Dialog.h"

class QHeaderView;
class QListWidget;

class TColChooser : public TDialog {
public:
    // Opens below the header, at that column.
    static TModalResult Execute(QHeaderView& header, int column);

private:
    explicit TColChooser(QHeaderView& header);
    void AddTickButton(const QString& name, const QString& caption, TGlyph glyph, bool (*tick)(bool ticked));
    void OkClick() override;

    QHeaderView& FHeader;
    QListWidget* CheckListBox1;
};
