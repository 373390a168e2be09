#include "platform/base/Files.h"
#include "support/Gui.h"
#include "widgets/FilterBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>

namespace {

class RecordList : public TStoreTest {
protected:
    RecordList() { Reopen(); }

    void Reopen()
    {
        List.reset();
        List = std::make_unique<TRecordList<TOrmTraffic>>(
            TListOptions{.Name = "vstTest", .Order = {"Count"}},
            TColumns<TOrmTraffic>{{"Name", 100, 150, Text(&TOrmTraffic::TrafficName)},
                                  {"Count", 100, 100, Number(&TOrmTraffic::PatchCount)},
                                  {"Circuit", 100, 100, Text(&TOrmTraffic::CircuitName)}},
            nullptr);
        List->SetRows(Rows);
        List->resize(600, 300);
        List->show();
    }

    QString Names() const { return ColumnTexts(*List, 0).join(""); }

    std::string SelectedNames(bool hiddenToo = false) const
    {
        std::string names;
        for (const TOrmTraffic* row : List->Selected(hiddenToo))
            names += row->TrafficName;
        return names;
    }

    // Each column's place and width.
    std::string Layout() const
    {
        const TListHeader& header = List->Header();
        return fmt::format("{}:{} {}:{} {}:{}", header.visualIndex(0), header.sectionSize(0), header.visualIndex(1),
                           header.sectionSize(1), header.visualIndex(2), header.sectionSize(2));
    }

    void Choose(TStep work) const
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, {});
        Drive([&] { QApplication::sendEvent(List->Header().viewport(), &event); },
              {Dialog("Columns", std::move(work))});
    }

    std::vector<TOrmTraffic> Rows = {{.TrafficName = "b", .CircuitName = "é", .PatchCount = 10},
                                     {.TrafficName = "C", .CircuitName = "x", .PatchCount = 9},
                                     {.TrafficName = "a", .CircuitName = "x", .PatchCount = 10}};
    std::unique_ptr<TRecordList<TOrmTraffic>> List;
};

TEST_F(RecordList, SortsByClicksAndKeepsTheSelection)
{
    SelectRows(*List, {0, 1});
    const std::tuple<int, Qt::KeyboardModifier, const char*> clicks[] = {
        {0, Qt::NoModifier, "Cab"},      {0, Qt::NoModifier, "baC"},      {0, Qt::NoModifier, "Cab"},
        {1, Qt::NoModifier, "Cba"},      {0, Qt::ControlModifier, "Cab"}, {1, Qt::ControlModifier, "abC"},
        {1, Qt::ControlModifier, "Cab"}, {2, Qt::NoModifier, "Cab"},      {2, Qt::ControlModifier, "bCa"},
    };
    for (const auto& [column, modifier, names] : clicks) {
        ClickHeader(*List, column, modifier);
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(Qs(SelectedNames()), Names().remove('a'));
    }
    ClickHeader(*List, 1, Qt::ControlModifier);
    Snapshot(*List, "Sorted list");
    ClickHeader(*List, 0);
    List->SetRows(Rows);
    EXPECT_EQ(Names(), "Cab");
}

TEST_F(RecordList, ADoubleClickIsTwoClicksOnTheHeaderAndOpensARowAnywhereWithTheLeftButton)
{
    MouseClick(*List->Header().viewport(), {150, 8}, 2);
    EXPECT_EQ(Names(), "baC");

    const std::tuple<QPoint, Qt::MouseButton, int> clicks[] = {{{50, 5}, Qt::LeftButton, 1},
                                                               {{500, 30}, Qt::LeftButton, 1},
                                                               {{50, 200}, Qt::LeftButton, 0},
                                                               {{50, 5}, Qt::RightButton, 0},
                                                               {{50, 5}, Qt::MiddleButton, 0}};
    for (const auto& [position, button, opened] : clicks) {
        const QSignalSpy spy(List.get(), &TRecordListBase::RowDoubleClicked);
        MouseClick(*List->viewport(), position, 2, button);
        EXPECT_EQ(spy.count(), opened) << position.x() << ' ' << position.y() << ' ' << button;
    }
}

TEST(SortList, NumbersItsColumns)
{
    TSortList list;
    for (const int column : {1, 3, 5, 3})
        list.ToggleColumn(column);
    EXPECT_EQ(std::tuple(list.ImageIndexOf(1), list.ImageIndexOf(3), list.ImageIndexOf(5)), std::tuple(2, 11, 4));
    for (const int column : {3, 10, 11, 12, 13, 14, 15, 16})
        list.ToggleColumn(column);
    EXPECT_EQ(std::tuple(list.ImageIndexOf(3), list.ImageIndexOf(5), list.ImageIndexOf(16)), std::tuple(-1, 3, 0));
}

TEST_F(RecordList, AFilterHidesRowsWithoutForgettingThatTheyWereSelected)
{
    TFilterBar bar(List.get());
    bar.show();
    SelectRows(*List, {0, 1});
    Enter(bar, "edt_Filter", "X");
    EXPECT_EQ(Names(), "Ca");
    EXPECT_EQ(SelectedNames() + ' ' + SelectedNames(true), "C bC");
    Enter(bar, "edt_Filter", "É");
    EXPECT_EQ(Names(), "");
    Click(bar, "btn_FilterClear");
    EXPECT_EQ(SelectedNames(), "bC");

    Enter(bar, "edt_Filter", "x");
    SelectRows(*List, {1, 1}); // a new selection, whose last row cannot be deselected
    EXPECT_EQ(SelectedNames(true), "a");
}

TEST_F(RecordList, RemembersItsLayoutUntilItIsReset)
{
    const std::string designed = "1:100 0:100 2:100";
    EXPECT_EQ(Layout(), designed);
    List->Header().resizeSection(0, 33);
    List->Header().moveSection(2, 0);
    Choose([](QWidget& chooser) {
        Click(chooser, "sbtn_SelectNone");
        QAbstractItemModel* ticks = Find<QAbstractItemView>(chooser, "CheckListBox1").model();
        ticks->setData(ticks->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        Click(chooser, "sbtn_SelectInvert");
        EXPECT_THAT(TabOrder(chooser), ElementsAre("CheckListBox1", "btn_Ok", "btn_Cancel"));
        Click(chooser, "btn_Ok");
    });
    Choose([](QWidget& chooser) { Click(chooser, "sbtn_SelectAll"); });
    Reopen();
    EXPECT_EQ(Layout(), "2:33 1:0 0:100");
    List->ResetGrid();
    EXPECT_EQ(Layout(), "1:150 0:100 2:100");
    Reopen();
    EXPECT_EQ(Layout(), "1:150 0:100 2:100");

    for (const char* damaged : {"\x01junk", R"([{"Index":0},{"Index":0},{"Index":7}])"}) {
        List.reset();
        ASSERT_OK(WriteWholeFile(SettingsFolder + "vstTest.dat", damaged));
        Reopen();
        EXPECT_EQ(Layout(), designed);
    }
}

TEST_F(RecordList, CanBeBroughtBackFromShowingNoColumn)
{
    for (const char* button : {"sbtn_SelectNone", "sbtn_SelectAll"}) {
        Choose([&](QWidget& chooser) {
            Click(chooser, button);
            Click(chooser, "btn_Ok");
        });
        QApplication::processEvents();
        EXPECT_GT(List->Header().height(), 0);
    }
    EXPECT_EQ(List->Header().hiddenSectionCount(), 0);
}

// A caption that the table lacks is a programmer's mistake, and must stop the program in the optimised build too.
TEST(RecordListDeathTest, StopsAtACaptionThatItsColumnsLack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a forked copy of a running QApplication may hang
    const TColumns<TOrmTraffic> columns{{"Name", 100, 150, Text(&TOrmTraffic::TrafficName)},
                                        {"Count", 100, 100, Number(&TOrmTraffic::PatchCount)}};
    for (const TListOptions& options :
         {TListOptions{.Name = "vstOrder", .KeepLayout = false, .Order = {"Count", "Nmae"}},
          TListOptions{.Name = "vstSorted", .KeepLayout = false, .SingleSortColumn = "Nmae"}}) {
        EXPECT_DEATH(TRecordList<TOrmTraffic>(options, columns, nullptr),
                     fmt::format("The list {} has no column \"Nmae\"", options.Name))
            << options.Name;
    }
}

} // namespace
