/*
 * Builds a modal list with one ticked row for each section of a header, and applies the ticks to
 * the header when the dialog is accepted. Rows are added in the order of the logical section
 * numbers, so a row's number is also its section's number; filling and applying both rely on that.
 * The header changes in OkClick alone, so the tick buttons only alter rows of the list.
 */
#include "widgets/uColChooser.h"

#include <QHeaderView>
#include <QListWidget>
#include <QScreen>

TModalResult TColChooser::Execute(QHeaderView& header, int column)
{
    TColChooser dialog(header);
    // A column scrolled off to the left has a negative position, which is taken as 0.
    const QPoint corner =
        header.mapToGlobal(QPoint(std::max(header.sectionViewportPosition(column), 0), header.height()));
    const QRect room = header.screen()->availableGeometry();
    const QSize size = dialog.sizeHint();
    // With a right edge at 1919 and a width of 200, x is at most 1719.
    dialog.move(std::min(corner.x(), room.right() - size.width()), std::min(corner.y(), room.bottom() - size.height()));
    return dialog.ShowModal();
}

TColChooser::TColChooser(QHeaderView& header)
    : TDialog(&header, "Columns"), FHeader(header), CheckListBox1(New<QListWidget>("CheckListBox1"))
{
    setWindowFlag(Qt::FramelessWindowHint);
    setStyleSheet("QDialog { background: palette(base); border: 1px solid palette(dark); }");

    AddTickButton("sbtn_SelectAll", "Select All", TGlyph::SelectAll, [](bool) { return true; });
    AddTickButton("sbtn_SelectNone", "Select None", TGlyph::SelectNone, [](bool) { return false; });
    AddTickButton("sbtn_SelectInvert", "Select Invert", TGlyph::SelectInvert, [](bool ticked) { return !ticked; });
    Body->addWidget(CheckListBox1);
    for (int column = 0; column < header.count(); ++column) {
        auto* item = new QListWidgetItem(header.model()->headerData(column, Qt::Horizontal).toString(), CheckListBox1);
        item->setCheckState(header.isSectionHidden(column) ? Qt::Unchecked : Qt::Checked);
    }
    CheckListBox1->setFocus();
}

void TColChooser::AddTickButton(const QString& name, const QString& caption, TGlyph glyph, bool (*tick)(bool ticked))
{
    QPushButton* button = NewButton(name, caption, glyph);
    button->setFlat(true);
    // Leaves the keyboard with the list when a button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    Body->addWidget(button, 0, Qt::AlignLeft);
    // The function maps a row's old state to its new one, so one loop serves all the buttons.
    connect(button, &QPushButton::clicked, this, [this, tick] {
        for (int row = 0; row < CheckListBox1->count(); ++row) {
            QListWidgetItem* item = CheckListBox1->item(row);
            item->setCheckState(tick(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
        }
    });
}

void TColChooser::OkClick()
{
    for (int column = 0; column < CheckListBox1->count(); ++column)
        FHeader.setSectionHidden(column, CheckListBox1->item(column)->checkState() != Qt::Checked);
    done(mrOk);
}
