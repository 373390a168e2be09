/*
 * Saves one small workbook in each supported format and checks the files from outside, mostly
 * through readers built on Python and on Gnumeric. The fixture builds two sheets afresh for each
 * test, which then adds the texts, merges or styles that strain a format. Saving records the
 * file's path in the fixture, and the later reads use that path, so a save or a written file has
 * to come first. The remarks that a save returns are checked beside the contents, since they tell
 * the user what a format could not hold.
 */
#include "platform/base/Files.h"
#include "platform/sheet/SaveWorkbook.h"
#include "support/SheetReaders.h"
#include "support/StoreTest.h"

#include <QJsonObject>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Outer spaces, quotes, a comma, a line break, letters beyond ASCII, a wiki cell's bar and the end
// of a CDATA section: each needs care in at least one format.
const std::string Awkward = "  <a & \"b\">,  'c'\nÜ€ | ]]> ";

class SheetFiles : public testing::Test {
protected:
    SheetFiles()
    {
        First.ShowGridLines = false;
        First.ColumnWidths.Custom[0] = 105;
        First.RowHeights.Custom[0] = 45;
        First.WriteText(0, 0, "Title");
        // Ranges are top, left, bottom, right, counted from 0 with both ends included, so this one
        // is A1:C2.
        First.Merge({0, 0, 1, 2});
        // The colour has red in its lowest byte: 0x7AA0FF is read back as ffa07a.
        First.Restyle({}, [](TCellFormat& format) { format = {24, true, true, true, true, 0x7AA0FF}; });
        First.WriteText(2, 0, Awkward);
        // This and "007" are texts, and must not come back as the formula's result 2 or the number
        // 7.
        First.WriteText(2, 1, "=1+1");
        First.WriteText(2, 2, "007");
        First.WriteNumber(3, 1, 48);
        Second.WriteText(0, 0, "second");
    }

    // A failed save gives an empty list, just as one without remarks does; the expectation inside
    // is what tells them apart.
    TTexts Save(TSheetFileFormat format, const QString& name, int shownSheet = 0)
    {
        Path = Folder.filePath(name);
        const TResult<TTexts> remarks = SaveWorkbook(Workbook, shownSheet, format, Path);
        EXPECT_OK(remarks);
        return remarks.ValueOr({});
    }

    // A missing sheet or cell gives an undefined value, which reads as "" or 0, so a comparison
    // with real content fails without a crash.
    static QJsonValue Value(const QJsonValue& sheet, const QString& cell) { return sheet["cells"][cell]["value"]; }
    std::string Content() const { return ReadWholeFile(Path)->toStdString(); }

    QTemporaryDir Folder;
    QString Path;
    TWorkbook Workbook;
    // The workbook must be declared before both references, as members are initialised in that
    // order. The references stay in use while further sheets are added, so adding one must not
    // move the others.
    TWorksheet& First = **Workbook.AddSheet("R&D <é>");
    TWorksheet& Second = **Workbook.AddSheet("Second");
};

TEST_F(SheetFiles, OtherProgramsReadTheValuesAndAllTheFormattingThatTheFormatHolds)
{
    const QString whole = "24 bold centred wrapped bordered ffa07a";
    const struct {
        TSheetFileFormat Format;
        QString File;
        QJsonArray (*Read)(const QString&);
        QString Look;
        bool Merges;
    } cases[] = {
        {sfOOXML, "a.xlsx", ReadWithPython, whole, true},
        {sfOOXML, "b.xlsx", ReadWithGnumeric, whole, true},
        {sfOpenDocument, "c.ods", ReadWithGnumeric, whole, true},
        {sfExcel8, "d.xls", ReadWithPython, whole, true},
        {sfExcel8, "e.xls", ReadWithGnumeric, whole, true},
        {sfExcel5, "f.xls", ReadWithPython, whole, false},
        {sfExcel2, "g.xls", ReadWithPython, "24 bold bordered", false},
    };
    for (const auto& [format, file, read, look, merges] : cases) {
        SCOPED_TRACE(file.toStdString());
        const bool oneSheet = format == sfExcel2;
        // One remark for the sheet left out, one for lost merges and one for the colour: none for
        // xlsx, 1 for Excel 5 and 1 + 1 + 1 = 3 for Excel 2.1.
        EXPECT_EQ(Save(format, file).size(), oneSheet + !merges + (format == sfExcel2)); // and the colour
        const QJsonArray sheets = read(Path);
        ASSERT_EQ(sheets.size(), oneSheet ? 1 : 2);
        const QJsonValue first = sheets[0];
        EXPECT_EQ(Value(first, "A1").toString(), "Title");
        EXPECT_EQ(Value(first, "A3").toString(), Qs(Awkward));
        EXPECT_EQ(Value(first, "B3").toString(), "=1+1");
        EXPECT_EQ(Value(first, "C3").toString(), "007");
        EXPECT_EQ(Value(first, "B4").toDouble(), 48);
        EXPECT_EQ(first["cells"]["A1"]["look"].toString(), look);
        // B4 was never restyled, so a plain size 10 shows that A1's format did not spread.
        EXPECT_EQ(first["cells"]["B4"]["look"].toString(), "10");
        EXPECT_EQ(first["merges"].toArray(), merges ? QJsonArray{"A1:C2"} : QJsonArray());
        EXPECT_NEAR(first["firstWidth"].toDouble(), 105, 10);
        EXPECT_EQ(first["heights"][0].toDouble(), 45);
        if (!oneSheet) {
            // The default of true makes a missing "grid" entry fail too.
            EXPECT_FALSE(first["grid"].toBool(true)); // xlrd misreads this in Excel 2.1
            EXPECT_EQ(first["name"].toString(), "R&D <é>");
            EXPECT_EQ(Value(sheets[1], "A1").toString(), "second");
        }
    }
}

TEST_F(SheetFiles, RowsGrowToHoldTheirWrappedTextsUnlessTheyAreFixed)
{
    const std::string threeLines = "DO NOT USE\nspliced at manhole 14\nticket 48213";
    // Rows are 20 high by default, and row 2 is fixed at 25, so its three lines must not make it
    // grow.
    Second.RowHeights = {20, {{1, 25}}};
    Second.ColumnWidths.Default = 120;
    Second.Restyle({0, 0, 7, 1}, [](TCellFormat& format) { format.Wrapped = true; });
    Second.WriteText(1, 0, threeLines);
    Second.WriteText(2, 0, threeLines);
    Second.WriteText(3, 1, "RESPLICED DOWNSTREAM DOWNSTREAM"); // no two of these share a line
    Second.WriteText(4, 0, std::string(100, 'x'));             // 500 points wide
    Second.Merge({4, 0, 4, 1});
    Second.WriteText(5, 0, threeLines + '\n' + threeLines);
    Second.Merge({5, 0, 6, 1});
    Second.WriteText(7, 0, std::string(40, '\n') + "last");

    // The heights fit 13 a line and 4 over: 3 lines take 43 and 6 take 82. Merged over two rows,
    // six lines are split as 41 and 41; without the merge the first row takes all 82 and the next
    // stays at 20. The last text has 41 lines and would need 537, but an Excel row ends at 409.
    const QJsonArray merged = {20, 25, 43, 43, 43, 41, 41, 409}, unmerged = {20, 25, 43, 43, 43, 82, 20, 409};
    for (const auto& [format, file, heights] : {std::tuple(sfOOXML, "a.xlsx", merged),
                                                {sfExcel8, "b.xls", merged},
                                                {sfExcel5, "c.xls", unmerged},
                                                {sfExcel2, "d.xls", unmerged}}) {
        SCOPED_TRACE(file);
        EXPECT_THAT(Save(format, file, 1),
                    testing::Contains(HasSubstr("is high enough: in cell A8 of sheet \"Second\".")));
        // The last sheet is "Second" in each file: the latter of two, or the only one in Excel
        // 2.1, because the save names it as the sheet on show.
        EXPECT_EQ(ReadWithPython(Path).last()[u"heights"].toArray(), heights);
    }
    EXPECT_THAT(Save(sfOpenDocument, "e.ods"), IsEmpty());
    EXPECT_EQ(ReadWithGnumeric(Path)[1][u"heights"].toArray(), QJsonArray({20, 25, 43, 43, 43, 41, 41, 537}));
}

TEST_F(SheetFiles, Excel97CarriesTextsAndMergesBeyondOneRecord)
{
    // The emoji takes two UTF-16 units, so row 700 holds 6 * 4000 = 24,000 units or 48,000 bytes,
    // far beyond the 8224 that one record carries. The other rows repeat theirs one to nine times,
    // which varies where a record ends.
    const auto text = [](int row) { return QString("Ω%1😀").arg(row).repeated(row == 700 ? 4000 : 1 + row % 9); };
    for (int row = 0; row < 1500; ++row) {
        Second.WriteText(row, 0, text(row).toStdString());
        Second.Merge({row, 0, row, 1});
    }
    EXPECT_THAT(Save(sfExcel8, "long.xls"), IsEmpty());
    for (const auto read : {ReadWithPython, ReadWithGnumeric}) {
        const QJsonValue sheet = read(Path)[1];
        EXPECT_EQ(sheet["merges"].toArray().size(), 1500);
        for (int row = 0; row < 1500; ++row)
            ASSERT_EQ(Value(sheet, QString("A%1").arg(row + 1)).toString(), text(row));
    }
}

TEST_F(SheetFiles, TheUserIsToldOfEveryTextThatComesOutChanged)
{
    // The control character cannot stand in XML 1.0, and xlsx readers take _x0041_ for an escaped
    // "A", so the writer has to escape it for the text to come back as typed.
    Second.WriteText(0, 0, "Ω\x01 _x0041_");
    Second.WriteText(0, 1, std::string(300, 'x'));
    ASSERT_OK(Workbook.AddSheet("Ω"));
    ASSERT_OK(Workbook.AddSheet("Ж"));

    EXPECT_THAT(Save(sfExcel5, "a.xls"),
                ElementsAre("The Excel 5 format cannot merge cells, so merged cells were saved as single ones.",
                            "Texts were shortened to the 255 characters that a cell of the Excel 5 format holds: in "
                            "cell B1 of sheet \"Second\".",
                            "Characters that the Excel 5 format lacks were replaced: in cell A1 of sheet \"Second\" "
                            "and 2 more."));
    const QJsonArray sheets = ReadWithGnumeric(Path);
    EXPECT_EQ(Value(sheets[1], "B1").toString().size(), 255);
    // Both names turn into "_", and as sheet names must differ, the second becomes "_ (2)".
    EXPECT_EQ(sheets[2]["name"].toString() + sheets[3]["name"].toString(), "__ (2)");

    // Remarks cover just the sheet that is saved: "Second" has no merged cells, so nothing is said
    // of merging.
    EXPECT_THAT(Save(sfExcel2, "b.xls", 1),
                ElementsAre(HasSubstr("only \"Second\" was saved"), HasSubstr("shortened"), HasSubstr("replaced")));
    EXPECT_EQ(Value(ReadWithGnumeric(Path)[0], "B1").toString().size(), 255);

    EXPECT_THAT(Save(sfOOXML, "c.xlsx"), ElementsAre(HasSubstr("replaced")));
    EXPECT_EQ(Value(ReadWithPython(Path)[1], "A1").toString(), "Ω? _x0041_");
    EXPECT_THAT(Save(sfOpenDocument, "d.ods"), ElementsAre(HasSubstr("replaced")));
    EXPECT_EQ(Value(ReadWithGnumeric(Path)[1], "A1").toString(), "Ω? _x0041_");
}

TEST_F(SheetFiles, Excel21SaysWhichColoursAndFontSizesItLeftOut)
{
    First.Restyle({5, 0, 6, 1}, [](TCellFormat& format) { format.Fill = 0xC0C0C0; }); // grey, as a shading
    First.Restyle({5, 2, 5, 2}, [](TCellFormat& format) { format.Fill = 0x00FFFF; });
    // Sizes land in the column of their own number, so 12 is in M8 and 14 in O8. Although 9 is
    // written last, it gets a font before 12 does: fonts go by the cells' place, not by the order
    // of writing.
    for (int size : {10, 8, 12, 14, 9}) {
        First.WriteText(7, size, "x");
        First.Restyle({7, size, 7, size}, [size](TCellFormat& format) { format.FontSize = size; });
    }
    EXPECT_THAT(Save(sfExcel2, "a.xls"),
                ElementsAre(HasSubstr("only"), HasSubstr("cannot merge"),
                            "The Excel 2.1 format has no colours but a grey shading, so cells were saved without "
                            "their colours: in cell A1 of sheet \"R&D <é>\" and 1 more.",
                            "The Excel 2.1 format has four fonts, so texts in other sizes were saved in the nearest "
                            "size: in cell M8 of sheet \"R&D <é>\" and 1 more."));
    const QJsonValue cells = QJsonValue(ReadWithPython(Path)[0])["cells"];
    EXPECT_EQ(cells["I8"]["look"].toString(), "8");
    EXPECT_EQ(cells["M8"]["look"].toString(), "10"); // the nearest of 10, 24 bold, 8 and 9

    // With 12 and 14 gone, the sizes left are 10, 24 bold, 8 and 9, which just fill the four
    // fonts.
    First.Restyle({7, 12, 7, 12}, [](TCellFormat& format) { format.FontSize = 9; });
    First.Restyle({7, 14, 7, 14}, [](TCellFormat& format) { format.FontSize = 8; });
    First.Restyle({5, 2, 5, 2}, [](TCellFormat& format) { format.Fill.reset(); });
    EXPECT_THAT(Save(sfExcel2, "b.xls"), Not(Contains(HasSubstr("four fonts"))));
    EXPECT_THAT(Save(sfExcel8, "c.xls"), IsEmpty());
}

TEST_F(SheetFiles, CsvHoldsTheSheetOnShowAndTheWikiAllOfThem)
{
    EXPECT_THAT(Save(sfCSV, "a.csv"), ElementsAre("The CSV format holds one sheet, so only \"R&D <é>\" was saved.",
                                                  HasSubstr("cannot merge"), HasSubstr("cell B3")));
    // The text with a comma, quotes and a line break is quoted, with its inner quotes doubled. An
    // apostrophe keeps a spreadsheet from calculating =1+1. In this literal \xBF ends only because
    // "T" is no hex digit.
    EXPECT_EQ(Content(), "\xEF\xBB\xBFTitle,,\r\n,,\r\n\"  <a & \"\"b\"\">,  'c'\nÜ€ | ]]> \",'=1+1,007\r\n,48,\r\n");

    EXPECT_THAT(Save(sfWikiTable_WikiMedia, "a.wiki"), IsEmpty());
    // The spans count both ends of the merged range: rows 0 to 1 make 2, columns 0 to 2 make 3.
    EXPECT_THAT(Content(), HasSubstr("| rowspan=\"2\" colspan=\"3\" style=\"background:#ffa07a;border:1px solid;"
                                     "text-align:center;font-weight:bold;font-size:24pt;\" | Title\n"));
    EXPECT_THAT(Content(), HasSubstr("<br />Ü€ &#124; &#93;&#93;&#62; \n"));
    EXPECT_THAT(Content(), HasSubstr("|}\n\n== Second ==\n{|"));
}

TEST_F(SheetFiles, ASheetThatIsTooLargeIsRefusedAndTheFileStays)
{
    // The last cell that Excel 5 has room for, at 16,384 rows and 256 columns; one step further
    // either way is refused below.
    Second.WriteText(16'383, 255, "corner");
    Save(sfExcel5, "a.xls");
    const std::string before = Content();
    // Calls the save directly, since a failure is wanted here, and leaves the path on the file
    // that must survive.
    const auto refusal = [&](TSheetFileFormat format) {
        const auto saved = SaveWorkbook(Workbook, 1, format, Path);
        return saved ? "saved" : saved.Failure().Message;
    };

    Second.WriteText(16'384, 0, "below");
    EXPECT_THAT(refusal(sfExcel5), HasSubstr("has 16385 rows"));
    EXPECT_THAT(refusal(sfExcel2), HasSubstr("has 16385 rows"));
    Second.WriteText(0, 256, "beside");
    EXPECT_EQ(refusal(sfExcel8), "Sheet \"Second\" has 257 columns, and the Excel 97-2003 format holds only 256. Save "
                                 "it as xlsx or ods instead.");
    EXPECT_EQ(Content(), before);
    // Only the sheet on show counts for a format of one sheet, so the oversized "Second" does not
    // matter.
    EXPECT_OK(CheckFits(Workbook, 0, sfExcel2));
}

TEST_F(SheetFiles, AFullOrReadOnlyPlaceGivesAReasonAndLeavesTheOldFile)
{
    // Enough rows that no format, packed or not, fits into the 4000 bytes allowed below.
    for (int row = 4; row < 3000; ++row)
        First.WriteText(row, 0, fmt::format("fibre {}", row * 7919));
    const auto expectFailure = [&](TSheetFileFormat format, int reason) {
        const auto saved = SaveWorkbook(Workbook, 0, format, Path);
        EXPECT_THAT(saved ? "saved" : saved.Failure().Message, testing::EndsWith(std::strerror(reason))) << format;
        EXPECT_TRUE(Content() == "old") << format;
    };
    const auto withRoomFor = [&](rlim_t bytes, TSheetFileFormat format) {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit little{bytes, usual.rlim_max};
        // Writing past the limit raises this signal, which would end the test program by default;
        // ignored, it lets the write fail with EFBIG. Only the soft limit is lowered, so an
        // ordinary user can raise it again.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &little);
        expectFailure(format, EFBIG);
        setrlimit(RLIMIT_FSIZE, &usual);
    };

    Path = Folder.filePath("records");
    ASSERT_OK(WriteWholeFile(Path, "old"));
    // Relies on the formats being numbered without gaps between these two; one added outside them
    // would go untested.
    for (int format = sfOOXML; format <= sfWikiTable_WikiMedia; ++format)
        withRoomFor(4000, TSheetFileFormat(format));
    withRoomFor(100'000, sfOOXML); // enough for the packed file, but not for the parts that it is made from

    // Root may write anywhere, so it hands both to an ordinary user and writes as that one.
    const bool root = geteuid() == 0;
    const uid_t nobody = 65534;
    ASSERT_TRUE(!root || (chown(qPrintable(Folder.path()), nobody, nobody) == 0 &&
                          chown(qPrintable(Path), nobody, nobody) == 0));
    // The execute bit lets the folder still be entered, so that only writing is refused.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
    const auto writable = readOnly | QFile::WriteOwner;
    // Replacing a file by renaming needs only a writable folder, so the first case makes sure that
    // the file's own mode is respected as well.
    for (const auto& [file, folder] : {std::pair{readOnly, writable}, std::pair{writable, readOnly}}) {
        SCOPED_TRACE(file == readOnly ? "a read-only file" : "a read-only folder");
        QFile::setPermissions(Path, file);
        QFile::setPermissions(Folder.path(), folder);
        // Permissions do not bind root, so the save runs as the other user; root comes back before
        // the next round.
        ASSERT_TRUE(!root || seteuid(nobody) == 0);
        expectFailure(sfCSV, EACCES);
        ASSERT_TRUE(!root || seteuid(0) == 0);
    }
    // The temporary folder must be writable again for its destructor to remove the file inside.
    QFile::setPermissions(Folder.path(), writable);
}

} // namespace
