// SPDX-License-Identifier: MIT
// Forecasts in .xlsx workbooks: cells typed as the workbook stores them, the forecast reader's
// rules and messages on a sheet (rows as lines, columns by number), and plans written as
// workbooks that read back as their CSV.
#include "plan/forecast.h"
#include "plan/inputerror.h"
#include "plan/report.h"
#include "plan/staffing.h"
#include "plan/xlsxread.h"
#include "plan/xlsxwrite.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char *kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace of the r:id attributes in the workbook part, and as the stem of
// the relationship types, which append /officeDocument, /worksheet, /styles or /sharedStrings.
constexpr const char *kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A workbook made part by part, as small as the reader allows: its sheets' rows as XML, the
// number formats of styles 1, 2, ... (style 0 is General) and its date system.
struct Book {
    // All strings of a Book are pasted into the XML as they are, so a case must escape them
    // itself, as the format 0 &quot;h&quot; does. The position decides the part: the first sheet
    // becomes sheet1.xml with rId1.
    std::vector<std::pair<std::string, std::string>> sheets; // name, <sheetData> rows
    std::vector<std::string> formats;
    std::vector<std::string> sharedStrings;
    bool date1904 = false;
    std::string doctype; // put before the first sheet's root element
};

// Packs the named parts into a ZIP and returns its bytes. The archive goes through one fixed file
// in the test's temporary directory, which the next call replaces, so only the returned string may
// be kept.
std::string Zip(const std::vector<std::pair<std::string, std::string>> &parts) {
    const std::string path = testing::TempDir() + "/xlsx_test_book.zip";
    std::remove(path.c_str());
    int error = 0;
    zip_t *zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return a string.
    EXPECT_NE(zip, nullptr);
    for (const auto &[name, text] : parts) {
        // The 0 leaves the buffer with the caller, and libzip does not copy it. The data is read
        // only when the archive is closed, so the parts must stay unchanged until then.
        zip_source_t *source = zip_source_buffer(zip, text.data(), text.size(), 0);
        EXPECT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    // Closing is what writes the archive to disk; the file can be read back only after it.
    EXPECT_EQ(zip_close(zip), 0);
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A part of a workbook's bytes, unpacked.
std::string PartOf(const std::string &bytes, const char *name) {
    // Opens the archive straight from memory, so bytes must outlive the handle. An archive that
    // does not open and a part that is not there both give an empty string, which the searches in
    // the tests then report as failures.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t *zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!zip) return {};
    std::string text;
    if (zip_file_t *file = zip_fopen(zip, name, 0)) {
        char chunk[4096];
        // zip_fread returns 0 at the end of the part and a negative number on an error; either
        // ends the loop, with the text read so far kept.
        for (zip_int64_t n; (n = zip_fread(file, chunk, sizeof chunk)) > 0;)
            text.append(chunk, static_cast<std::size_t>(n));
        zip_fclose(file);
    }
    // The archive was only read, so it is discarded rather than closed; this also releases the
    // source it took over.
    zip_discard(zip);
    return text;
}

// Builds the chain a reader follows: the root relationships name the workbook part, the workbook
// names its sheets by relationship id, and the workbook's own relationships lead from those ids to
// the sheet, style and string parts.
std::string Bytes(const Book &book) {
    std::vector<std::pair<std::string, std::string>> parts;
    parts.emplace_back("_rels/.rels",
                       "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
                       "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"r1\" "
                       "Type=\"" +
                           std::string(kRel) +
                           "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    std::string sheets, relations;
    // The same number n links the three places a sheet appears in: its entry in the workbook, its
    // relationship and its part name. If they drifted apart, a sheet name would lead to other rows
    // or to none.
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        sheets += "<sheet name=\"" + book.sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" +
                  n + "\"/>";
        relations += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRel +
                     "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                           "<?xml version=\"1.0\"?>" + (i == 0 ? book.doctype : "") +
                               "<worksheet xmlns=\"" + kMain + "\"><sheetData>" +
                               book.sheets[i].second + "</sheetData></worksheet>");
    }
    // The styles target is absolute and the shared strings target is relative to the workbook's
    // folder, so a reader has to resolve both forms.
    relations += std::string("<Relationship Id=\"rS\" Type=\"") + kRel +
                 "/styles\" Target=\"/xl/styles.xml\"/><Relationship Id=\"rT\" Type=\"" + kRel +
                 "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    parts.emplace_back("xl/workbook.xml",
                       std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kMain +
                           "\" xmlns:r=\"" + kRel + "\">" +
                           (book.date1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets>" +
                           sheets + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels",
                       "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
                       "openxmlformats.org/package/2006/relationships\">" +
                           relations + "</Relationships>");
    // Cell styles are counted by their position in cellXfs. The General entry put in first is
    // style 0, which moves the format at index 0 to style 1, the one at index 1 to style 2, and so
    // on.
    std::string numFmts, xfs = "<xf numFmtId=\"0\"/>";
    for (std::size_t i = 0; i < book.formats.size(); ++i) {
        // Number format ids below 164 are reserved for built-in formats, so the book's own start
        // there: the first format gets 164, the second 165.
        const std::string id = std::to_string(164 + i);
        numFmts += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" + book.formats[i] + "\"/>";
        xfs += "<xf numFmtId=\"" + id + "\"/>";
    }
    // The cellStyleXfs entry is a decoy with a built-in date format. A reader that counted its xf
    // among the cell styles would take style 0 for a date and shift the others by one.
    parts.emplace_back("xl/styles.xml", std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") +
                                            kMain + "\"><numFmts>" + numFmts +
                                            "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/>"
                                            "</cellStyleXfs><cellXfs>" +
                                            xfs + "</cellXfs></styleSheet>");
    // Each string sits in a rich text run and is followed by a phonetic hint, "x". The reader must
    // take the run's text and leave the hint out, or "calls, offered" would come back with an x at
    // its end.
    std::string strings;
    for (const std::string &s : book.sharedStrings)
        strings += "<si><r><t>" + s + "</t></r><rPh><t>x</t></rPh></si>";
    parts.emplace_back("xl/sharedStrings.xml", std::string("<?xml version=\"1.0\"?><sst xmlns=\"") +
                                                   kMain + "\">" + strings + "</sst>");
    return Zip(parts);
}

// An inline string cell and a number cell (style 0: General).
std::string Text(const std::string &ref, const std::string &text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}
// The value is passed as text so that a case controls each stored digit; 0.34374999999 would be at
// the mercy of formatting if it were a double.
std::string Number(const std::string &ref, const std::string &value, int style = 0) {
    return "<c r=\"" + ref + "\" s=\"" + std::to_string(style) + "\"><v>" + value + "</v></c>";
}
std::string Row(int r, const std::string &cells) {
    return "<row r=\"" + std::to_string(r) + "\">" + cells + "</row>";
}

// One cell, stored as `cell` under the number format `format`, as the line the reader gets.
struct CellCase {
    const char *name;
    std::string format; // "": General
    std::string cell;   // the <c> element, style 1 where it has a format
    bool date1904;
    std::string line;
};

class SheetCell : public testing::TestWithParam<CellCase> {};

TEST_P(SheetCell, ReadsAsTheWorkbookStoresIt) {
    const CellCase &c = GetParam();
    Book book;
    book.sheets = {{"S", Row(1, c.cell)}};
    // The case's format becomes style 1, which is why the cells that have a format carry s="1".
    // Without one the book has only style 0.
    if (!c.format.empty()) book.formats = {c.format};
    // Put in every book, used or not, so that a cell of type s with the value 0 finds it.
    book.sharedStrings = {"calls, offered"};
    book.date1904 = c.date1904;
    const plan::SheetLines lines = plan::ReadSheetLines(Bytes(book), "book.xlsx", "");
    EXPECT_EQ(lines.text, c.line + "\n");
}

// Only the opening of the cell: a case appends the value and the closing tags.
const std::string kStyled = "<c r=\"A1\" s=\"1\"><v>";
// A serial counts days, with the time as the fraction: 0.34375 of 24 hours is 8.25 hours, so
// 08:15, and 0.34374999999 must round there, not drop to 08:14. 0.0020833 of a day is 180 seconds,
// 00:03:00. Day 46370 is 2026-12-14; the 1904 system starts 1462 days later, so it stores the same
// day as 44908. A serial above one day keeps its date even under hh:mm. Text with a comma comes
// back quoted, and skipped cells leave empty fields, which keeps the columns in place.
INSTANTIATE_TEST_SUITE_P(
    Formats, SheetCell,
    testing::Values(
        CellCase{"TimeOfDay", "hh:mm", kStyled + "0.34375</v></c>", false, "08:15"},
        CellCase{"TimeNearlyOnTheMinute", "h:mm", kStyled + "0.34374999999</v></c>", false,
                 "08:15"},
        CellCase{"TimeWithSeconds", "hh:mm:ss", kStyled + "0.3333333333333333</v></c>", false,
                 "08:00:00"},
        CellCase{"ElapsedAht", "[h]:mm:ss", kStyled + "0.0020833333333333333</v></c>", false,
                 "00:03:00"},
        CellCase{"MinutesSecondsAht", "mm:ss", kStyled + "0.0020833333333333333</v></c>", false,
                 "00:03:00"},
        CellCase{"DateTime", "YYYY-MM-DD HH:MM", kStyled + "46370.333333333336</v></c>", false,
                 "2026-12-14 08:00"},
        CellCase{"GermanDateTime", "[$-407]DD.MM.YYYY HH:MM", kStyled + "46370.34375</v></c>",
                 false, "2026-12-14 08:15"},
        CellCase{"DateAlone", "dd/mm/yyyy", kStyled + "46370</v></c>", false, "2026-12-14 00:00"},
        CellCase{"TimeOverADayKeepsItsDate", "hh:mm", kStyled + "46370.5</v></c>", false,
                 "2026-12-14 12:00"},
        CellCase{"Date1904", "yyyy-mm-dd hh:mm", kStyled + "44908.5</v></c>", true,
                 "2026-12-14 12:00"},
        CellCase{"GeneralNumber", "", "<c r=\"A1\" s=\"0\"><v>1</v></c>", false, "1"},
        CellCase{"NumberInFull", "0.00", kStyled + "12.345678901234</v></c>", false,
                 "12.345678901234"},
        CellCase{"QuotedLettersAreNoDate", "0 &quot;h&quot;", kStyled + "12.5</v></c>", false,
                 "12.5"},
        CellCase{"SharedStringWithComma", "", "<c r=\"A1\" t=\"s\"><v>0</v></c>", false,
                 "\"calls, offered\""},
        CellCase{"ErrorCell", "", "<c r=\"A1\" t=\"e\"><v>#N/A</v></c>", false, "#N/A"},
        CellCase{"Formula", "", "<c r=\"A1\"><f>6*2</f><v>12</v></c>", false, "12"},
        CellCase{"LineBreakInText", "", Text("A1", "a\nb"), false, "a b"},
        CellCase{"CellsLeftOut", "", Number("B1", "2") + Number("D1", "4"), false, ",2,,4"}),
    [](const testing::TestParamInfo<CellCase> &info) { return info.param.name; });

// A whole workbook as a forecast: what it plans, or what it says.
struct BookCase {
    const char *name;
    Book book;
    std::string sheet;
    std::string starts; // the rows' starts, calls and AHT, "start calls aht;" each
    std::string error;  // else how the message starts
};

class WorkbookForecast : public testing::TestWithParam<BookCase> {};

TEST_P(WorkbookForecast, PlansOrSays) {
    const BookCase &c = GetParam();
    std::istringstream in(Bytes(c.book));
    try {
        const plan::Forecast forecast = plan::ReadForecastInput(in, "book.xlsx", 0, {}, c.sheet);
        // The sheet's row number is printed after the @, so a case also checks where each interval
        // was found, not only what it holds.
        std::ostringstream rows;
        for (const plan::ForecastRow &row : forecast.rows)
            rows << row.start << ' ' << row.calls << ' ' << row.ahtSeconds << " @" << row.line
                 << ';';
        // A case that expects a message but gets a forecast fails here, and the output shows what
        // was planned instead.
        EXPECT_EQ(c.error, "") << "planned " << rows.str();
        EXPECT_EQ(rows.str(), c.starts);
    } catch (const plan::InputError &error) {
        // The reader's words after the place may grow; the place and their start may not.
        EXPECT_EQ(std::string(error.what()).substr(0, c.error.size()), c.error);
    }
}

// Takes row 1, so the intervals of a case start at row 2 or later.
const std::string kHeader =
    Row(1, Text("A1", "interval") + Text("B1", "calls") + Text("C1", "aht_seconds"));
// The start carries style 1, the book's own format, while calls and AHT stay General. The serial
// is therefore read as a time only if the book's format is one.
std::string Interval(int r, const std::string &serial, const std::string &calls,
                     const std::string &aht = "180") {
    const std::string n = std::to_string(r);
    return Row(r, Number("A" + n, serial, 1) + Number("B" + n, calls) + Number("C" + n, aht));
}
// The format applies to the starts that Interval writes. Under "0.00" the serial of 08:00 is just
// the number 0.3333, which the reader must refuse as an interval start.
Book Day(const std::string &rows, const std::string &format = "hh:mm") {
    Book book;
    book.sheets = {{"Forecast", kHeader + rows}};
    book.formats = {format};
    return book;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, WorkbookForecast,
    testing::Values(
        BookCase{"TimesOfDay", Day(Interval(2, "0.3333333333333333", "12.5") +
                                   Interval(3, "0.34375", "20", "200")),
                 "", "08:00 12.5 180 @2;08:15 20 200 @3;", ""},
        BookCase{"DatesAndTimesAcrossMidnight",
                 Day(Interval(2, "46370.979166666664", "3") + Interval(3, "46371", "2"),
                     "yyyy-mm-dd hh:mm"),
                 "", "2026-12-14 23:30 3 180 @2;2026-12-15 00:00 2 180 @3;", ""},
        BookCase{"BlankRowsKeepTheSheetsRowNumbers",
                 Day(Interval(3, "0.3333333333333333", "1") + Row(4, "") +
                     Interval(5, "0.34375", "2")),
                 "", "08:00 1 180 @3;08:15 2 180 @5;", ""},
        BookCase{"CallsAsText",
                 Day(Interval(2, "0.3333333333333333", "1") +
                     Row(3, Number("A3", "0.34375", 1) + Text("B3", "many") + Number("C3", "1"))),
                 "", "",
                 "book.xlsx, line 3, column 2: expected the calls offered as a number, found "
                 "\"many\""},
        BookCase{"ErrorInTheAht",
                 Day(Interval(2, "0.3333333333333333", "1") +
                     Row(3, Number("A3", "0.34375", 1) + Number("B3", "1") +
                                "<c r=\"C3\" t=\"e\"><v>#DIV/0!</v></c>")),
                 "", "", "book.xlsx, line 3, column 3: expected the AHT"},
        BookCase{"MissingAht",
                 Day(Interval(2, "0.3333333333333333", "1") +
                     Row(3, Number("A3", "0.34375", 1) + Number("B3", "1"))),
                 "", "", "book.xlsx, line 3, column 3: missing column"},
        BookCase{"StartAsAPlainNumber", Day(Interval(2, "0.3333333333333333", "1"), "0.00"), "",
                 "", "book.xlsx, line 2, column 1: expected the interval start"},
        BookCase{"SecondSheetByName",
                 [] {
                     Book b = Day(Interval(2, "0.3333333333333333", "1"));
                     // Each sheet needs its own header row. Its starts, 0.5 and
                     // 0.5104166666666666, are 12:00 and 12:15, unlike the first sheet's 08:00, so
                     // reading the wrong sheet would show.
                     b.sheets.push_back({"Tuesday", kHeader + Interval(2, "0.5", "4") +
                                                        Interval(3, "0.5104166666666666", "5")});
                     return b;
                 }(),
                 "Tuesday", "12:00 4 180 @2;12:15 5 180 @3;", ""},
        BookCase{"UnknownSheet", Day(Interval(2, "0.5", "4")), "Tusday", "",
                 "book.xlsx: no sheet named \"Tusday\"; the workbook's sheets are \"Forecast\""},
        BookCase{"DocumentTypeRefused",
                 [] {
                     Book b = Day(Interval(2, "0.5", "4") + Interval(3, "0.6", "4"));
                     // The entity is declared but not used in the sheet, so the refusal has to
                     // come from the declaration itself and not from expanding it.
                     b.doctype = "<!DOCTYPE worksheet [<!ENTITY a \"aaaa\">]>";
                     return b;
                 }(),
                 "", "",
                 "book.xlsx: the part xl/worksheets/sheet1.xml declares a document type, which a "
                 "workbook has not"},
        BookCase{"RowsOutOfOrder", Day(Interval(3, "0.5", "4") + Interval(2, "0.6", "4")), "", "",
                 "book.xlsx: row 2 follows row 3; expected the rows in order"}),
    [](const testing::TestParamInfo<BookCase> &info) { return info.param.name; });

// The workbook's own words in a message (sheet names, cell references, part names) are cut
// short and escaped: a hostile workbook cannot flood the message or steer the terminal.
TEST(WorkbookForecast, MessagesQuoteTheFilesWordsShortAndSafe) {
    const std::string longWord(3000, 'a');
    Book manySheets = Day(Interval(2, "0.5", "4"));
    // The character references are decoded by the XML parser, so the sheet names really hold
    // U+009B and U+202E. Asking for a sheet that does not exist makes the message list the names:
    // 14 of them with over 3000 characters each, far beyond the limit checked below.
    for (int i = 0; i < 14; ++i)
        manySheets.sheets.push_back({"&#x9B;31m&#x202E;" + longWord + std::to_string(i), ""});
    // Here the long word is part of a cell reference, which the reader quotes when it cannot take
    // it for a column and row.
    const Book longReference =
        Day(Row(2, "<c r=\"A2" + longWord + "\"><v>1</v></c>") + Interval(3, "0.5", "4"));
    // The archive holds nothing but the root relationships, and these point to a workbook part
    // with a long name that is not in it.
    const std::string missingPart =
        Zip({{"_rels/.rels", std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"http://"
                                         "schemas.openxmlformats.org/package/2006/relationships\">"
                                         "<Relationship Id=\"r1\" Type=\"") +
                                 kRel + "/officeDocument\" Target=\"xl/" + longWord +
                                 ".xml\"/></Relationships>"}});
    const std::pair<std::string, std::string> cases[] = {
        {Bytes(manySheets), "Nope"}, {Bytes(longReference), ""}, {missingPart, ""}};
    for (const auto &[bytes, sheet] : cases) {
        std::istringstream in(bytes);
        try {
            plan::ReadForecastInput(in, "book.xlsx", 0, {}, sheet);
            ADD_FAILURE() << "read";
        } catch (const plan::InputError &error) {
            const std::string what = error.what();
            SCOPED_TRACE(what);
            EXPECT_LE(what.size(), 600u);
            EXPECT_EQ(what.find("\xC2\x9B"), std::string::npos);     // the C1 control CSI
            EXPECT_EQ(what.find("\xE2\x80\xAE"), std::string::npos); // a right-to-left override
            // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
            // negative and fail the comparison. Anything below 0x20, line breaks and escape
            // included, is not allowed.
            for (const char c : what)
                EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
        }
    }
}

// Files that are not workbooks: a CSV whose header starts as a ZIP's "PK" does not, and a ZIP
// that holds no workbook.
TEST(WorkbookForecast, OtherFiles) {
    // The header shares its first letter with a ZIP's "PK", so a look at one byte would not be
    // enough. The file also has semicolons between fields and a decimal comma: "12,5" must be read
    // as 12.5.
    std::istringstream csv("Periode;Anrufe;AHT\n08:00;12,5;180\n08:15;20;200\n");
    const plan::Forecast forecast = plan::ReadForecastInput(csv, "day.csv", 0, {}, "");
    ASSERT_EQ(forecast.rows.size(), 2u);
    EXPECT_FLOAT_EQ(forecast.rows[0].calls, 12.5f);

    // A CSV has no sheets, so asking for one by name is an error rather than being ignored.
    std::istringstream sheetOfCsv("interval,calls,aht\n08:00,1,180\n");
    EXPECT_THROW(plan::ReadForecastInput(sheetOfCsv, "day.csv", 0, {}, "Monday"), plan::InputError);

    std::istringstream zip(Zip({{"readme.txt", "no workbook"}}));
    try {
        plan::ReadForecastInput(zip, "notes.zip", 0, {}, "");
        FAIL() << "a ZIP without a workbook was read";
    } catch (const plan::InputError &error) {
        // The archive opens without trouble but has no workbook in it; the whole message is
        // compared, not just its start.
        EXPECT_STREQ(error.what(), "notes.zip: no workbook in the archive: not an .xlsx workbook");
    }
    std::istringstream broken(std::string("PK\x03\x04 then nothing", 20));
    EXPECT_THROW(plan::ReadForecastInput(broken, "cut.xlsx", 0, {}, ""), plan::InputError);
}

// A plan written as a workbook reads back as its CSV, line for line: starts as dates and times,
// every figure in full; the header row is frozen.
TEST(PlanWorkbook, ReadsBackAsItsCsv) {
    // The first forecast has times of day and an interval without calls. The second crosses
    // midnight, writes its starts once with a space and once with a T, and gives lines for one
    // interval only.
    for (const char *forecastText :
         {"interval,calls,aht\n07:00,22,204\n07:15,23.5,205\n07:30,0,206\n",
          "interval,calls,aht,lines\n2026-12-14 23:45,22,204,30\n2026-12-15T00:00,23,205,\n"}) {
        SCOPED_TRACE(forecastText);
        std::istringstream in(forecastText);
        plan::PlanOptions options;
        // Fractional staff puts decimals into the agent columns, which makes the comparison of
        // figures in full a stricter one.
        options.fractional = true;
        const std::string csv =
            plan::PlanCsv(plan::PlanForecast(plan::ReadForecast(in, "day.csv", 0), options));
        const std::string bytes = plan::WorkbookOfCsv(csv);
        ASSERT_TRUE(plan::IsWorkbook(bytes));
        // The replacement runs over the whole text, header included, so a column name with a
        // capital T would be changed as well and no longer match.
        std::string expected = csv;
        for (std::size_t t = expected.find('T'); t != std::string::npos; t = expected.find('T'))
            expected[t] = ' '; // a date-time cell reads back in one form
        EXPECT_EQ(plan::ReadSheetLines(bytes, "plan.xlsx", "Plan").text, expected);
        // The sheet reader returns only the cells' text, so the frozen header and the column
        // settings have to be looked up in the sheet's XML.
        const std::string sheet = PartOf(bytes, "xl/worksheets/sheet1.xml");
        EXPECT_NE(sheet.find("ySplit=\"1\""), std::string::npos) << sheet.substr(0, 600);
        EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos);
        EXPECT_NE(sheet.find("<cols>"), std::string::npos);
    }
}

// A program whose locale writes decimal commas (a window takes it from the environment) still
// writes numbers a spreadsheet reads.
TEST(PlanWorkbook, NumbersWhateverTheLocale) {
    // Called with a null pointer, setlocale only reports the current setting. The name is copied
    // into a string because a later call may overwrite the buffer it returns.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // Only the writing runs under the German locale. It is restored before the reading, so the
    // check shows what was written, 12.5 with a point, and later tests keep their locale.
    const std::string bytes = plan::WorkbookOfCsv("interval,calls\n08:00,12.5\n");
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(plan::ReadSheetLines(bytes, "plan.xlsx", "").text, "interval,calls\n08:00,12.5\n");
}

// The last extension decides, in upper or lower case: dots in a folder name do not matter, and
// .xlsx followed by .csv is not a workbook.
TEST(PlanWorkbook, NamedByItsExtension) {
    EXPECT_TRUE(plan::IsWorkbookName("plan.xlsx"));
    EXPECT_TRUE(plan::IsWorkbookName("dir.d/PLAN.XLSX"));
    EXPECT_FALSE(plan::IsWorkbookName(".xlsx.csv"));
    EXPECT_FALSE(plan::IsWorkbookName("plan.xls"));
    EXPECT_FALSE(plan::IsWorkbookName("-"));
}

} // namespace
