// The workbook's grid under the mouse and the keys, and what it leaves on the screen.

#include "platform/sheet/SheetGrid.h"
#include "support/StoreTest.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

class SheetGrid : public testing::Test {
protected:
    SheetGrid()
    {
        for (int row = 0; row < 12; ++row)
            Sheet.WriteText(row, 0, fmt::format("row {}", row + 1));
        Sheet.WriteText(8, 6, "merged");
        Sheet.Merge({8, 6, 9, 8});
        Grid.ShowSheet(&Sheet);
        Grid.resize(600, 400);
        Grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Grid));
        Grid.setFocus();
    }

    // In the viewport, with its last row and column of pixels.
    QRect Cell(int row, int column) const
    {
        return {Grid.columnViewportPosition(column), Grid.rowViewportPosition(row), Grid.columnWidth(column),
                Grid.rowHeight(row)};
    }

    // Each is painted before the next, as it would be for a user.
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(Grid.viewport(), Qt::LeftButton, modifiers, at);
        QApplication::processEvents();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(&Grid, key, modifiers);
        QApplication::processEvents();
    }

    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(Grid.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Grid.viewport(), (from + to) / 2);
        QTest::mouseMove(Grid.viewport(), to);
        QTest::mouseRelease(Grid.viewport(), Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }

    // "top,left-bottom,right" for each range.
    std::string Selection() const
    {
        TTexts ranges;
        for (const QItemSelectionRange& range : Grid.selectionModel()->selection())
            ranges.push_back(fmt::format("{},{}-{},{}", range.top(), range.left(), range.bottom(), range.right()));
        return fmt::to_string(fmt::join(ranges, " "));
    }

    // The pixels on the screen that a full repaint would change, as "x,y wxh" rectangles.
    std::string StalePixels()
    {
        const QImage shown = Grid.screen()->grabWindow(Grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage painted = Grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != painted.size())
            return "a screen of another size";
        QRegion stale;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != painted.pixel(x, y))
                    stale += QRect(x, y, 1, 1);
            }
        }
        TTexts rects;
        for (const QRect& rect : stale)
            rects.push_back(fmt::format("{},{} {}x{}", rect.x(), rect.y(), rect.width(), rect.height()));
        return fmt::to_string(fmt::join(rects, " "));
    }

    TWorkbook Book;
    TWorksheet& Sheet = **Book.AddSheet("Sheet");
    TSheetGrid Grid;
};

// A press on a cell's first pixel and a release on its last are within that cell, whichever way the mouse went.
TEST_F(SheetGrid, ADragOrAShiftClickTakesInTheCellsAtBothEndsInEveryDirection)
{
    const struct {
        const char* Way;
        QPoint From, To;
        const char* Selected;
    } cases[] = {
        {"up and left, from a first pixel", Cell(5, 5).topLeft(), Cell(3, 3).center(), "3,3-5,5"},
        {"left, from a first pixel", Cell(5, 5).topLeft(), Cell(5, 3).center(), "5,3-5,5"},
        {"up, from a first pixel", Cell(5, 5).topLeft(), Cell(3, 5).center(), "3,5-5,5"},
        {"up and right, from a first pixel", Cell(5, 3).topLeft(), Cell(3, 5).center(), "3,3-5,5"},
        {"down and left, from a first pixel", Cell(3, 5).topLeft(), Cell(5, 3).center(), "3,3-5,5"},
        {"up and left, to a last pixel", Cell(5, 5).center(), Cell(3, 3).bottomRight(), "3,3-5,5"},
        {"down and right, from a last pixel to a first", Cell(3, 3).bottomRight(), Cell(5, 5).topLeft(), "3,3-5,5"},
        {"up and left into a merged block", Cell(11, 9).topLeft(), Cell(9, 7).topLeft(), "8,6-11,9"},
    };
    for (const auto& c : cases) {
        Drag(c.From, c.To);
        EXPECT_EQ(Selection(), c.Selected) << "dragged " << c.Way;
        Click(Cell(0, 0).center());
        Click(c.From);
        Click(c.To, Qt::ShiftModifier);
        EXPECT_EQ(Selection(), c.Selected) << "shift-clicked " << c.Way;
    }
}

// As in a spreadsheet program, Ctrl with Shift moves as far as Ctrl alone does, and grows the selection on the way.
TEST_F(SheetGrid, ShiftCtrlEndAndHomeGrowTheSelectionToTheLastAndFirstCell)
{
    const int lastRow = Grid.model()->rowCount() - 1, lastColumn = Grid.model()->columnCount() - 1;
    Click(Cell(2, 3).center());
    Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Selection(), fmt::format("2,3-{},{}", lastRow, lastColumn));
    EXPECT_EQ(std::pair(Grid.currentIndex().row(), Grid.currentIndex().column()), std::pair(lastRow, lastColumn));

    Key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Selection(), "0,0-2,3");
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Selection(), fmt::format("{0},{1}-{0},{1}", lastRow, lastColumn));
}

// Qt repaints a change of selection without a cell's last pixels, which a table view keeps for its own grid lines.
TEST_F(SheetGrid, AChangeOfSelectionLeavesNoTraceOnTheScreenInEitherTheme)
{
    QPalette dark = Grid.palette();
    dark.setColor(QPalette::Highlight, QColor(48, 140, 198));
    for (const QPalette& palette : {Grid.palette(), dark}) {
        Grid.setPalette(palette);
        Click(Cell(2, 2).center());
        Key(Qt::Key_A, Qt::ControlModifier);
        Click(Cell(5, 3).center());
        EXPECT_EQ(Selection(), "5,3-5,3");
        EXPECT_EQ(StalePixels(), "") << "after Ctrl+A and a click";

        Drag(Cell(4, 1).center(), Cell(10, 7).center());
        Click(Cell(3, 3).center());
        EXPECT_EQ(StalePixels(), "") << "after a drag across a merged block and a click";
    }
}

} // namespace
