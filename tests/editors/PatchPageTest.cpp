/*
 * Checks which rows the patch page builds from the ports, which ports it hands over for tail
 * labels and what it puts on the clipboard. The fixture stores irregular patches beside two that
 * are joined both ways, so the list has to settle what counts as one patch. The window is opened
 * as a reader, and the tests change data through Sql alone.
 */
#include "editors/patch/Patch.Form.h"
#include "support/WindowTest.h"
#include "widgets/Theme.h"

#include <QClipboard>
#include <QMimeData>

namespace {

class PatchPage : public TWindowTest {
protected:
    PatchPage()
    {
        AddNode(SiteID, enOSP, "cable", 5);  // ports 1 to 5
        AddNode(SiteID, enSYS, "system", 2); // 6, 7
        Patch(1, 7, AddTraffic(SiteID, "A-B OEG 0001"));
        Patch(2, 6);
        // Ports 3 and 4 both name 99, which is no port here, and 5 names 7, which is patched to 1.
        // A far port gets one row, so at first 4 and 5 have none.
        Sql("UPDATE Port SET PatchedToID=99 WHERE ID IN (3,4)");
        Sql("UPDATE Port SET PatchedToID=7 WHERE ID=5");
        // Holds characters that CSV, HTML or RTF must escape, and one outside ASCII.
        Sql(R"(UPDATE Traffic SET CircuitName='<é> "{x}",\')");
        Open("Reader");
    }

    TRecordListBase& Patches() const { return dynamic_cast<TRecordListBase&>(List("vstPatch")); }
    TPatchForm& Page() const { return dynamic_cast<TPatchForm&>(PageOf("vstPatch")); }
    // The columns whose texts the rows are compared by.
    const QStringList Captions = {"From Position", "From Node",     "From Shelf Type", "Traffic Name",
                                  "Circuit Name",  "To Shelf Type", "To Node",         "To Position"};
};

TEST_F(PatchPage, ListsEachPatchOnceAndKeepsTheSelectedOne)
{
    EXPECT_EQ(RowText(Patches(), 0, Captions), R"(R1S1D1P1|cable|3M|A-B OEG 0001|<é> "{x}",\|DWDM|system|R1S1C1P2)");
    EXPECT_EQ(RowText(Patches(), 2, Captions), "R1S1D1P3|cable|3M|||||");
    EXPECT_EQ(TextIn(Page(), "StatusBar1"), "Patch Records = 3");
    EXPECT_EQ(CellColour(Patches(), 1, Column(Patches(), "Circuit Name")), ThemeGreen);
    EXPECT_EQ(CellColour(Patches(), 1, Column(Patches(), "To Shelf Type")), ThemeBlue);
    EXPECT_THAT(MenuItems(Patches()),
                ElementsAre("Print Tail Labels", "Copy Selected to Clipboard", "-", "Reset Grid"));
    Snapshot(*Window, "Patch page");

    SelectRows(Patches(), {1});
    // With port 1 cleared, the row for port 7 comes from port 5. Port 2 moves up to row 0 and has
    // to take the selection along.
    Sql("UPDATE Port SET PatchedToID=0 WHERE ID=1");
    Trigger(*Window, "act_SiteRefresh");
    EXPECT_THAT(ColumnTexts(Patches(), Column(Patches(), "From Position")),
                ElementsAre("R1S1D1P2", "R1S1D1P3", "R1S1D1P5"));
    EXPECT_TRUE(Patches().selectionModel()->isRowSelected(0));
}

TEST_F(PatchPage, GivesTheLabelsBothEndsOfHiddenRowsToo)
{
    SelectRows(Patches(), {0, 2});
    // The text runs from the end of the traffic name into the circuit name, so the filter sees the
    // columns joined without a gap.
    Enter(Page(), "edt_Filter", "0001<é");
    EXPECT_THAT(ColumnTexts(Patches(), Column(Patches(), "From Position")), ElementsAre("R1S1D1P1"));
    std::vector<TID> ids;
    for (const TOrmPort* port : Page().GetTailLabelPorts())
        ids.push_back(port->ID);
    // Ports 1 and 7 are the two ends of the first patch. Port 3 is hidden but still selected, and
    // comes alone because its far end does not exist.
    EXPECT_THAT(ids, ElementsAre(1, 7, 3));
}

TEST_F(PatchPage, CopiesTheColumnsAsShownInEveryForm)
{
    const int circuit = Column(Patches(), "Circuit Name"), from = Column(Patches(), "From Position");
    for (int column = 0; column < Patches().model()->columnCount(); ++column)
        Patches().setColumnHidden(column, column != circuit && column != from);
    // Moves the column on screen only; the copy has to follow that order and leave out hidden
    // columns.
    Patches().Header().moveSection(Patches().Header().visualIndex(circuit), 0);
    PickFromMenu(Patches(), "Copy Selected to Clipboard", {}, from);

    const QMimeData& data = *QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data.text(), "Circuit Name\tFrom Position\r\n<é> \"{x}\",\\\tR1S1D1P1\r\n");
    // A quote inside a quoted field is doubled.
    EXPECT_EQ(QString(data.data("text/csv")),
              "\"Circuit Name\",\"From Position\"\r\n\"<é> \"\"{x}\"\",\\\",\"R1S1D1P1\"\r\n");
    EXPECT_THAT(data.html().toStdString(),
                HasSubstr(R"(<tr><td>&lt;é&gt; &quot;{x}&quot;,\</td><td>R1S1D1P1</td></tr>)"));
    // RTF gives é by its code point, 233, with a question mark for readers without Unicode, and
    // puts a backslash before braces and backslashes.
    EXPECT_THAT(data.data("text/rtf").toStdString(), HasSubstr(R"({<\u233?> "\{x\}",\\}\cell)"));
}

} // namespace
