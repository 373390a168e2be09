// The naming rules of nodes and ports.

#include "model/uGlobals.h"
#include "support/StoreTest.h"

namespace {

TEST(Captions, AreLookedUpExactly)
{
    // Lookups compare the whole caption, so another case or a trailing space gives -1 and not a
    // near match.
    EXPECT_EQ(TermTypeIndex("LX.5"), 10);
    EXPECT_EQ(TermTypeIndex("lx.5"), -1);
    EXPECT_EQ(ShelfTypeIndex("OFTP 4F"), stOFTP_4F);
    EXPECT_EQ(ShelfTypeIndex("FMT "), -1);
    EXPECT_EQ(ShelfTypesToText({stFMT, st3M, stMFPS}), "0,3,11");

    // The route starts as B, so the unknown text "a-b" shows that a failed lookup leaves the old
    // value alone instead of setting a default.
    TOrmNode node{.Route = nrB};
    node.SetRouteText("a-b");
    EXPECT_EQ(node.Route, nrB);
    node.SetRouteText("A-B");
    EXPECT_EQ(node.Route, nrAB);
}

TEST(NodeNames, AreRebuiltOnlyWhenAPartChanges)
{
    // The stored name differs from what the parts would give, so a needless rebuild would show.
    // Setting StacA to the value it already has must keep "stored".
    TOrmNode node{.NodeType = "OFSU", .NodeNo = 3, .NumPorts = 48, .StacA = "AAA", .NodeName = "stored"};
    node.SetStacA("AAA");
    EXPECT_EQ(node.NodeName, "stored");
    node.SetStacB("BBB");
    EXPECT_EQ(node.NodeName, "AAA-BBB OFSU 03/48");
    node.Node = enIFC;
    node.SetNodeNo(12);
    EXPECT_EQ(node.NodeName, "AAA-BBB TF0012");
    // The number is padded to four digits, as in TF0012, but never cut. This value needs more than
    // 32 bits.
    node.SetNodeNo(5'000'000'000);
    EXPECT_EQ(node.NodeName, "AAA-BBB TF5000000000");
    // A system's name is not composed from its parts, so a new StacA leaves the old name standing.
    node.Node = enSYS;
    node.SetStacA("CCC");
    EXPECT_EQ(node.NodeName, "AAA-BBB TF5000000000");
}

TEST(PortTexts, OfCables)
{
    // Each expected text is the port label, the SB text and the CDFVR text, joined by spaces. The
    // same SB 2 and CDFVR 5 read S2D5, V5B2, B2R5 or S2F5 depending on the shelf type, and some
    // pairs of shelf and port type have no label and give ERROR.
    const std::tuple<TShelfType, TPortType, const char*> cases[] = {
        {st3M, ptOSP, "R01S2D5P7 Shelf Drawer"},
        {stFACT, ptOSP, "R01S2P7 Shelf NA"},
        {stFOMS, ptIFC_OSP, "R01S2P7 Shelf NA"},
        {stMFPS, ptOSP, "R01S2P7 Shelf NA"},
        {stBlock, ptOSP, "R01V5B2P7 Block Vertical"},
        {stODF, ptIFC_EQU, "TXO R01B2R5P7 Block Row"},
        {stBreakout, ptOSP, "ERROR Shelf NA"},
        {stBreakout, ptIFC_EQU, "R01S2P7 Shelf NA"},
        {stOFTP_3F, ptOSP, "R01S2F5P7 Shelf Faceplate"},
        {stOFTP_4F, ptIFC_OSP, "R01S2F5P7 Shelf Faceplate"},
        {stSystem, ptIFC_OSP, "ERROR Shelf Card"},
        {stSlack, ptOSP, "ERROR Shelf Error"},
        {stFMT, ptOSP, "R01S2P7 Shelf NA"},
    };
    const TOrmNode cable{.NodeName = "Cable"};
    TOrmPort port{
        .PortNo = 12, .Rack = "R01", .SB = 2, .CDFVR = 5, .PortPos = 7, .PortDir = pdTXO, .OwnerNode = &cable};
    for (const auto& [shelfType, portType, expected] : cases) {
        port.ShelfType = shelfType;
        port.PortType = portType;
        EXPECT_EQ(port.GetPortLabel() + ' ' + port.GetSBText() + ' ' + port.GetCDFVRText(), expected);
    }
    // The loop leaves the port as an OSP port on an FMT shelf, whose label omits CDFVR. F12 comes
    // from PortNo, not from PortPos 7.
    EXPECT_EQ(port.GetLabelAndDescription(), "R01S2P7 (Cable - F12)");
}

TEST(PortTexts, OfSystems)
{
    const TOrmNode system{.NodeName = "X"};
    // A SubShelf of -1 means none and gives R1S2C3P4. Zero is a real sub-shelf and switches the
    // label to the form P0/3/4.
    TOrmPort port{.PortType = ptSYS, .PortNo = 4, .Rack = "R1", .SB = 2, .SubShelf = -1, .CDFVR = 3, .PortPos = 4};
    EXPECT_EQ(port.GetDescription(), "");
    port.OwnerNode = &system;
    EXPECT_EQ(port.GetDescription(), "X - R1S2C3P4");
    port.PortDir = pdTXO;
    EXPECT_EQ(port.GetDescription(), "X - TXO R1S2C3P4 TXO");
    port.SubShelf = 0;
    EXPECT_EQ(port.GetPortLabel(), "TXO R1S2P0/3/4");
    // CustPort takes the place of the position in the label. Its trailing space stays in
    // GetSysLabel but does not double the space before the bracket.
    port.CustPort = "LINE 1 ";
    port.PortNo = 0;
    EXPECT_EQ(port.GetLabelAndDescription(), "TXO LINE 1 (X)");
    EXPECT_EQ(port.GetSysLabel(), "LINE 1 ");
}

TEST(Texts, OfDatesAndFilters)
{
    EXPECT_EQ(AppFormatSettings::DateTimeText(136012023953), "2026-12-26 12:34:17");
    // Midnight prints as a bare date, and a zero time as an empty text.
    EXPECT_EQ(AppFormatSettings::DateTimeText(PackTime({QDate(2026, 1, 2), QTime(0, 0)})), "2026-01-02");
    EXPECT_EQ(AppFormatSettings::DateTimeText(0), "");
    // Only ASCII letters are raised to capitals: "d" becomes "D" while "ü" stays as it is.
    EXPECT_EQ((TOrmSite{.SiteSTAC = "ab", .SiteName = "Süd"}.SearchText()), "0ABSüD");
}

} // namespace
