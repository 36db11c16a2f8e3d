#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>
#include <zip.h>

#include "editor/workbook/Formula.h"
#include "editor/workbook/Readers.h"
#include "editor/workbook/Workbook.h"
#include "tests/support/Files.h"

namespace vorpin::test {
namespace {

std::string fixture(const std::string& name) {
    return sourcePath("tests/editor/workbooks/" + name);
}

// The first cells of a row, each followed by "|"; "#" is an error.
std::string rowText(const Worksheet& sheet, int row, int columns) {
    std::string text;
    for (int column = 0; column < columns; ++column)
        text += sheet.text(row, column).value_or("#") + "|";
    return text;
}

class Workbook : public testing::Test {
protected:
    std::optional<Worksheet> readBytes(std::string_view bytes) {
        writeFile(path, bytes);
        return readFirstWorksheet(path);
    }

    // An .xlsx file as other programs write it: with prefixes, other names for its parts, and a
    // chart before the first worksheet; with the styles' number and cell formats if given.
    std::optional<Worksheet> readRows(const std::string& rows,
                                      const std::string& workbookSettings = "",
                                      const std::string& formats = "") {
        const auto link = [](std::string id, std::string type, std::string target) {
            return "<Relationship Id='" + id + "' Type='x/" + type + "' Target='" + target + "'/>";
        };
        const std::pair<const char*, std::string> parts[] = {
            {"_rels/.rels", "<R>" + link("1", "officeDocument", "book/main.xml") + "</R>"},
            {"book/main.xml", "<x:workbook>" + workbookSettings +
                                  "<x:sheets><x:sheet sheetId='3' q:id='c'/>"
                                  "<x:sheet name='Pins &amp; more' sheetId='2' q:id='b'/>"
                                  "<x:sheet sheetId='1' q:id='a'/></x:sheets></x:workbook>"},
            {"book/_rels/main.xml.rels",
             "<R>" + link("a", "worksheet", "sheet1.xml") + link("b", "worksheet", "/pins.xml") +
                 link("c", "chartsheet", "chart.xml") + link("d", "sharedStrings", "../t.xml") +
                 (formats.empty() ? "" : link("e", "styles", "s.xml")) + "</R>"},
            {"book/s.xml", "<x:styleSheet>" + formats + "</x:styleSheet>"},
            {"book/sheet1.xml", "<worksheet><sheetData/></worksheet>"},
            {"t.xml", "<sst><si><t>SHARED</t><rPh><t>reading</t></rPh></si></sst>"},
            {"pins.xml", "<x:worksheet><x:sheetData>" + rows + "</x:sheetData></x:worksheet>"}};
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [name, xml] : parts)
            zip_file_add(archive, name, zip_source_buffer(archive, xml.data(), xml.size(), 0), 0);
        EXPECT_EQ(zip_close(archive), 0);
        return readFirstWorksheet(path);
    }

    // An .xlsx file of these parts, each a name and its XML.
    void writeParts(const std::vector<std::pair<std::string, std::string>>& parts) {
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [name, xml] : parts)
            zip_file_add(archive, name.c_str(),
                         zip_source_buffer(archive, xml.data(), xml.size(), 0), 0);
        EXPECT_EQ(zip_close(archive), 0);
    }

    // A book whose sheets are these entries, each a name and the number of its part; and the
    // parts, each the rows of a sheet.
    void writeSheets(const std::vector<std::pair<std::string, int>>& entries,
                     const std::vector<std::string>& sheets, const std::string& prolog = "") {
        std::string listed, links;
        for (const auto& [name, part] : entries)
            listed += "<sheet name='" + name + "' r:id='s" + std::to_string(part) + "'/>";
        std::vector<std::pair<std::string, std::string>> parts = {
            {"_rels/.rels",
             "<Relationships><Relationship Id='1' Type='x/officeDocument' "
             "Target='xl/workbook.xml'/></Relationships>"},
            {"xl/workbook.xml", "<workbook><sheets>" + listed + "</sheets></workbook>"}};
        for (size_t part = 0; part < sheets.size(); ++part) {
            const std::string name = "sheet" + std::to_string(part) + ".xml";
            links += "<Relationship Id='s" + std::to_string(part) +
                     "' Type='x/worksheet' "
                     "Target='" +
                     name + "'/>";
            parts.emplace_back("xl/" + name, prolog + "<worksheet><sheetData>" + sheets[part] +
                                                 "</sheetData></worksheet>");
        }
        parts.emplace_back("xl/_rels/workbook.xml.rels",
                           "<Relationships>" + links + "</Relationships>");
        writeParts(parts);
    }

    const TempFolder folder;
    const std::string path = folder / "book";
};

// A text of the shared table, and one that a formula passes on, is stored once however many cells
// hold it, also in the part of the sheet that is kept.
TEST_F(Workbook, StoresATextOnceHoweverManyCellsHoldIt) {
    const auto sheet = readRows(
        "<x:row><x:c t='s'><x:v>0</x:v></x:c><x:c t='s'><x:v>0</x:v></x:c><x:c t='s'><x:v>0</x:v>"
        "</x:c></x:row>");
    ASSERT_TRUE(sheet);
    const auto storage = [&](const Worksheet& cells, int column) {
        return &std::get<Text>(*cells.find(0, column)).str();
    };
    EXPECT_EQ(sheet->text(0, 1), "SHARED");
    EXPECT_EQ(storage(*sheet, 0), storage(*sheet, 2));
    const Worksheet part = sheet->within({.rows = 1, .columns = 2});
    EXPECT_EQ(storage(part, 1), storage(*sheet, 1));
}

// Entries of the list of sheets that name one part share its cells, which are read once; of the
// others only the sheets that formulas refer to are read, so a damaged sheet that nothing needs
// does no harm.
TEST_F(Workbook, ReadsEachPartOnceAndOnlyTheSheetsThatAreNeeded) {
    writeSheets({{"Pins", 0}, {"Again", 0}, {"Codes", 1}, {"Unread", 2}},
                {"<row><c><v>1</v></c><c><f>Again!A1+Codes!A1</f></c><c><f>Again!B1</f></c></row>",
                 "<row><c><v>40</v></c></row>", "<row r='0'/>"});
    const auto sheet = readFirstWorksheet(path);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(rowText(*sheet, 0, 3), "1|41|41|");
    writeSheets({{"Pins", 0}, {"Broken", 1}},
                {"<row><c><f>Broken!A1</f></c></row>", "<row r='0'/>"});
    std::string cause;
    EXPECT_FALSE(readFirstWorksheet(path, {}, &cause));
    EXPECT_EQ(cause, "The file is damaged.");
}

// A document type could declare entities, which LibreOffice refuses, as the import does, in any
// part; so does an entity that none declares. The five of XML and numbered characters are read.
TEST_F(Workbook, RefusesAPartWithADocumentTypeOrEntities) {
    const std::string laughs =
        "<!DOCTYPE worksheet [<!ENTITY lol 'lol'><!ENTITY lol2 '&lol;&lol;&lol;'>]>";
    const std::string text = "<row><c t='inlineStr'><is><t>&lol2;</t></is></c></row>";
    for (const auto& [prolog, rows] :
         {std::pair{laughs, text},
          {std::string(), text},
          {std::string(), "<row><c t='inlineStr'><is><t>&lol9;</t></is></c></row>"}}) {
        writeSheets({{"Pins", 0}}, {rows}, prolog);
        std::string cause;
        EXPECT_FALSE(readFirstWorksheet(path, {}, &cause)) << prolog << rows;
        EXPECT_EQ(cause, "The file is damaged.");
    }
    writeSheets({{"Pins", 0}},
                {"<row><c t='inlineStr'><is><t>&lt;&amp;&#65;&#x42;</t></is></c></row>"});
    const auto sheet = readFirstWorksheet(path);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->text(0, 0), "<&AB");
}

// A part that unpacks to more than the import reads, or whose tree would take more memory than a
// file of that size may ask, is too large, and the cause says so.
TEST_F(Workbook, SaysThatAPartIsTooLarge) {
    std::string manyCells;
    for (int row = 0; row < 1000; ++row) {
        manyCells += "<row>";
        for (int column = 0; column < 1000; ++column)
            manyCells += "<c><v>0</v></c>";
        manyCells += "</row>";
    }
    const std::string huge =
        "<row><c t='inlineStr'><is><t>" + std::string(65 << 20, 'x') + "</t></is></c></row>";
    for (const std::string& rows : {manyCells, huge}) {
        writeSheets({{"Pins", 0}}, {rows});
        std::string cause;
        EXPECT_FALSE(readFirstWorksheet(path, {}, &cause));
        EXPECT_EQ(cause,
                  "The part xl/sheet0.xml of the file is larger than the import reads of a "
                  "workbook.");
    }
}

// G2 is TRUE, which LibreOffice shows as 1 in the .xls file, but Gnumeric as TRUE; as a number it
// is 1 to both.
TEST_F(Workbook, GivesTheSavedResultsOfFormulas) {
    for (const auto& [name, g2] : {std::pair{"formulas.xls", "#"}, {"formulas.xlsx", "TRUE"}}) {
        const auto sheet = readFirstWorksheet(fixture(name));
        ASSERT_TRUE(sheet) << name;
        EXPECT_EQ(rowText(*sheet, 1, 18),
                  "GPIO0|2|1|0|1|0|" + std::string(g2) + "|0|0|1|0|0|0|SUM_PIN||Ω1|#||")
            << name;
        EXPECT_EQ(sheet->number(1, 6), 1) << name;
        EXPECT_EQ(sheet->number(1, 14), 0) << name;
    }
}

// The CSV beside each "shown" workbook has the cells as its program shows them; numbers formatted
// as dates or times are their numbers here, but are known to be shown otherwise, and the text
// formulas in N2, N3 and O3 give their texts, also from the file that LibreOffice saved without
// their results, where N2 and N3 share theirs. The "protected" books have the same sheet, in a
// book whose structure is protected; LibreOffice shows each as the CSV beside it has it. Its .xls
// file and those encrypted again in the other ways are encrypted with the password of protected
// books, which LibreOffice does not ask for; it does not open the one with a key of 40 bits.
TEST_F(Workbook, ReadsEachProgramsSheetAsItIsShown) {
    for (const char* name :
         {"shown-calc.xls", "shown-calc.xlsx", "shown-gnumeric.xls", "shown-gnumeric.xlsx",
          "shown-gnumeric-95.xls", "protected-calc.xls", "protected-calc.xlsx",
          "protected-gnumeric.xls", "protected-gnumeric-95.xls", "protected-xor.xls",
          "protected-xor-95.xls", "protected-rc4-sha1.xls", "protected-rc4-sha1-40.xls"}) {
        const auto sheet = readFirstWorksheet(fixture(name));
        ASSERT_TRUE(sheet) << name;
        EXPECT_EQ(rowText(*sheet, 1, 17), "K1|1|1|1|0|0.75|1.5|0|1|0|1|0|1|LED_K1|42|SPARE||")
            << name;
        std::string formatted;
        for (int column = 0; column < 17; ++column)
            formatted += sheet->isFormatted(1, column) ? 'F' : '.';
        EXPECT_EQ(formatted, "..F.FFFF..F.F....") << name;
        EXPECT_EQ(rowText(*sheet, 2, 17), "PAD|4|0|0|0|0|1|0|1|0|1|0|1|LED_PAD|pad|||") << name;
        const std::string longText = sheet->text(1, 17).value_or("");
        EXPECT_EQ(longText.size(), 30000) << name;
        EXPECT_TRUE(longText.starts_with("long text long") && longText.ends_with("textZ")) << name;
        EXPECT_FALSE(sheet->has(1, 18)) << name;
    }
}

// LibreOffice saved this sheet without the results of its formulas: a text K1 in A1, then =A1,
// =IF(1=1;"GA";"GB"), =T(A1), =B1, ="", =CONCATENATE(A1) and =1+1, each with the number 0 but the
// last. LibreOffice shows "K1|K1|GA|K1|K1||K1|2"; so does the import, which works them out.
TEST_F(Workbook, WorksOutFormulasSavedWithoutTheirResults) {
    const auto sheet = readFirstWorksheet(fixture("unsaved-results.xls"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(rowText(*sheet, 0, 8), "K1|K1|GA|K1|K1||K1|2|");
    EXPECT_EQ(sheet->number(0, 1), std::nullopt);
    EXPECT_EQ(sheet->number(0, 7), 2);
}

TEST_F(Workbook, KeepsOnlyTheCellsOfItsArea) {
    for (const char* name : {"shown-calc.xls", "shown-calc.xlsx"}) {
        const auto sheet = readFirstWorksheet(fixture(name), {.rows = 2, .columns = 14});
        ASSERT_TRUE(sheet) << name;
        EXPECT_EQ(rowText(*sheet, 1, 17), "K1|1|1|1|0|0.75|1.5|0|1|0|1|0|1|LED_K1||||") << name;
        EXPECT_FALSE(sheet->has(2, 0)) << name;
    }
}

TEST(CellName, CountsColumnsInLetters) {
    const std::tuple<int, int, const char*> cases[] = {
        {0, 0, "A1"},   {1, 25, "Z2"},   {0, 26, "AA1"},   {9, 51, "AZ10"},
        {0, 52, "BA1"}, {0, 701, "ZZ1"}, {0, 702, "AAA1"}, {65535, 255, "IV65536"}};
    for (const auto& [row, column, name] : cases)
        EXPECT_EQ(cellName(row, column), name);
}

TEST_F(Workbook, RefusesATextOfTheSharedTableThatIsNotThere) {
    std::string bytes = readFile(fixture("pins.xls"));
    const size_t record = bytes.find(std::string("\xFD\0\12\0\1\0\15\0", 8));
    bytes.replace(record + 10, 4, std::string("\xFF\xFF\0\0", 4));
    EXPECT_FALSE(readBytes(bytes));
}

TEST_F(Workbook, AnErrorPastedAsAValueStaysAnError) {
    // LibreOffice saves errors only as formulas, so the text record of N2 is made one of #N/A.
    std::string bytes = readFile(fixture("pins.xls"));
    const size_t record = bytes.find(std::string("\xFD\0\12\0\1\0\15\0", 8));
    bytes.replace(record, 2, "\5\2").replace(record + 10, 2, "\x2A\1");
    EXPECT_EQ(rowText(readBytes(bytes).value(), 1, 16),
              "GPIO0|0|1|1|0|0|1|1|0|1|0|1|0|#||SPARE_PIN|");
}

TEST_F(Workbook, ReadsWhatOtherProgramsWrite) {
    const auto sheet = readRows(
        "<x:row><x:c t='s'><x:v>0</x:v></x:c><x:c t='inlineStr'><x:is><x:t> </x:t></x:is></x:c>"
        "<x:c r='D1' t='inlineStr'><x:is><x:r><x:t>A_x005F_</x:t></x:r><x:r><x:t>x0041_</x:t></x:r>"
        "</x:is></x:c><x:c t='b'><x:v>1</x:v></x:c><x:c><x:f>A1</x:f><x:v/></x:c>"
        "<x:c><x:f>NOW()</x:f></x:c></x:row>"
        "<x:row r='900'><x:c r='AF900'><x:v>2.5E1</x:v></x:c></x:row>");
    ASSERT_TRUE(sheet);
    // A formula saved without its result is worked out; a spreadsheet program saves the results
    // of others.
    EXPECT_EQ(rowText(*sheet, 0, 7), "SHARED| ||A_x0041_|TRUE|SHARED|#|");
    EXPECT_EQ(sheet->number(899, 31), 25);
    EXPECT_EQ(sheet->name(), "Pins & more");
    const auto* unsaved = std::get_if<Worksheet::Error>(sheet->find(0, 6));
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved->kind, Worksheet::Error::Kind::Unsaved);
    EXPECT_TRUE(
        unsaved->cause.ends_with(" Opening the workbook in a spreadsheet program and saving "
                                 "it there saves the results."))
        << unsaved->cause;
}

// openpyxl writes an empty text as an inline text without its text, and many writers give a cell
// only a format: both programs show such a cell as empty, so a reference to it gives 0, not "".
TEST_F(Workbook, ReadsAnXlsxCellWithoutAValueAsEmpty) {
    const auto sheet = readRows(
        "<x:row><x:c r='A1' s='0'/><x:c r='B1' t='inlineStr'/><x:c r='C1' t='s'><x:v/></x:c>"
        "<x:c r='D1'><x:f>A1</x:f></x:c><x:c r='E1'><x:f>B1</x:f></x:c>"
        "<x:c r='F1'><x:f>C1</x:f></x:c><x:c r='G1' t='inlineStr'><x:is><x:t/></x:is></x:c>"
        "</x:row>");
    ASSERT_TRUE(sheet);
    for (int column = 0; column < 3; ++column)
        EXPECT_FALSE(sheet->has(0, column)) << column;
    EXPECT_EQ(rowText(*sheet, 0, 7), "|||0|0|0||");
    EXPECT_TRUE(sheet->has(0, 6));
}

// A date cell of an .xlsx file has an ISO date, which is its serial number where both programs
// count it alike: in the first line from 1899-12-30, but only from 1900-03-01 on, and in the
// second from 1904-01-01. Others say why they are not taken.
TEST_F(Workbook, CountsTheDatesOfXlsxFilesAsThePrograms) {
    const std::string notCounted = ", which spreadsheet programs do not count as the same number.";
    const std::string notRead = "\" as a date, in a form that the import does not read.";
    const std::tuple<std::string, std::string, std::variant<double, std::string>> cases[] = {
        {"", "2024-03-01", 45352.0},
        {"", "2024-03-01T12:30:00", 45352 + 12.5 / 24},
        {"", "2024-03-01T23:59:59.500", 45352 + (86399.5 / 86400)},
        {"", "2024-02-29", 45351.0},
        {"", "1900-03-01", 61.0},
        {"", "9999-12-31T00:00:00", 2958465.0},
        {"", "1900-02-28", " holds the date 1900-02-28" + notCounted},
        {"", "1899-12-30", " holds the date 1899-12-30" + notCounted},
        {"<x:workbookPr date1904='1'/>", "2024-03-01", 43890.0},
        {"<x:workbookPr date1904='true'/>", "1904-01-01T06:00:00", 0.25},
        {"<x:workbookPr date1904='1'/>", "1903-12-31", " holds the date 1903-12-31" + notCounted},
        {"", "12:30:00", " holds \"12:30:00" + notRead},
        {"", "2023-02-29", " holds \"2023-02-29" + notRead},
        {"", "2024-04-31", " holds \"2024-04-31" + notRead},
        {"", "2024-13-01", " holds \"2024-13-01" + notRead},
        {"", "2024-3-1", " holds \"2024-3-1" + notRead},
        {"", "2024-03-01T-1:30:00", " holds \"2024-03-01T-1:30:00" + notRead},
        {"", "+024-03-01", " holds \"+024-03-01" + notRead},
        {"", "2024-03-01T24:00:00", " holds \"2024-03-01T24:00:00" + notRead},
        {"", "2024-03-01T12:30", " holds \"2024-03-01T12:30" + notRead},
        {"", "2024-03-01T12:30:00Z", " holds \"2024-03-01T12:30:00Z" + notRead},
        {"", "2024-03-01T12:30:00.", " holds \"2024-03-01T12:30:00." + notRead},
        {"", "2024-03-01T12:30:00.5e3", " holds \"2024-03-01T12:30:00.5e3" + notRead},
        {"", "2024-03-01 12:30:00", " holds \"2024-03-01 12:30:00" + notRead},
    };
    for (const auto& [settings, date, expected] : cases) {
        const auto sheet = readRows(
            "<x:row><x:c r='B1' s='0' t='d'><x:v>" + date + "</x:v></x:c></x:row>", settings);
        ASSERT_TRUE(sheet) << date;
        if (const auto* number = std::get_if<double>(&expected)) {
            EXPECT_EQ(sheet->number(0, 1), *number) << date;
            EXPECT_TRUE(sheet->isFormatted(0, 1)) << date;
            continue;
        }
        const auto* error = std::get_if<Worksheet::Error>(sheet->find(0, 1));
        ASSERT_TRUE(error) << date;
        EXPECT_EQ(error->kind, Worksheet::Error::Kind::Date) << date;
        EXPECT_EQ(error->shown, date);
        EXPECT_EQ(error->cause, std::get<std::string>(expected));
    }
}

// The formulas of an .xlsx file are worked out when it asks for that on load, as XlsxWriter's
// files do, which save 0 for each result; else the saved results stand, and only a formula saved
// without one is worked out. A file that names no calculation engine, as LibreOffice's, Excel
// works out again and LibreOffice does not: a saved result that its formula does not give refuses.
// The cells of a shared formula move its references.
TEST_F(Workbook, WorksOutXlsxFormulasAsTheProgramsDoOnLoad) {
    const std::string rows =
        "<x:row><x:c><x:v>3</x:v></x:c><x:c><x:f>1+1</x:f><x:v>0</x:v></x:c>"
        "<x:c><x:f t='shared' ref='C1:C3' si='4'>A1*2</x:f><x:v>0</x:v></x:c></x:row>"
        "<x:row><x:c><x:v>5</x:v></x:c><x:c/><x:c><x:f t='shared' si='4'/></x:c></x:row>"
        "<x:row><x:c><x:v>7</x:v></x:c><x:c/><x:c><x:f t='shared' si='4'/><x:v>1</x:v></x:c>"
        "<x:c><x:f t='shared' si='9'/></x:c></x:row>";
    const std::pair<std::string, std::string> cases[] = {
        {"<x:calcPr fullCalcOnLoad='1'/>", "2|6|10|14|#|"},
        {"<x:calcPr calcId='191029'/>", "0|0|10|1|#|"},
        {"", "#|#|10|#|#|"},
    };
    for (const auto& [settings, shown] : cases) {
        const auto sheet = readRows(rows, settings);
        ASSERT_TRUE(sheet) << settings;
        std::string cells;
        for (const auto& [row, column] : {std::pair{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 3}})
            cells += sheet->text(row, column).value_or("#") + "|";
        EXPECT_EQ(cells, shown) << settings;
    }
}

// In a file that names no calculation engine, Excel works out again the formulas that a formula
// uses, too: one that takes the saved result of a formula that the programs work out in different
// ways, here LibreOffice's 3 where Excel gives 2, does not give it either.
TEST_F(Workbook, RefusesAFormulaThatUsesOneThatTheProgramsWorkOutApart) {
    const auto sheet = readRows(
        "<x:row><x:c><x:f>IF(1+4.9E-15=1,2,3)</x:f><x:v>3</x:v></x:c>"
        "<x:c><x:f>A1+1</x:f><x:v>4</x:v></x:c></x:row>");
    ASSERT_TRUE(sheet);
    for (const int column : {0, 1})
        EXPECT_TRUE(std::get_if<Worksheet::Error>(sheet->find(0, column))) << column;
}

// A function newer than the format's table that both programs work out again on every open, such
// as RANDBETWEEN, is not taken with its saved result, whether or not the book asks for a
// recalculation.
TEST_F(Workbook, RefusesTheSavedResultOfANewerVolatileFunctionOfAnXlsxFile) {
    for (const std::string settings : {"<x:calcPr fullCalcOnLoad='1'/>", ""}) {
        const auto sheet = readRows(
            "<x:row><x:c><x:f>RANDBETWEEN(1,1)</x:f><x:v>1</x:v></x:c>"
            "<x:c><x:f>_xlfn.RANDARRAY()</x:f><x:v>0.5</x:v></x:c></x:row>",
            settings);
        ASSERT_TRUE(sheet) << settings;
        for (const int column : {0, 1}) {
            const auto* error = std::get_if<Worksheet::Error>(sheet->find(0, column));
            ASSERT_TRUE(error) << settings << column;
            EXPECT_EQ(error->kind, Worksheet::Error::Kind::Unsaved) << settings << column;
        }
    }
}

// LibreOffice shows the number of a formula in a format that it takes from a percentage or from a
// cell that the formula passes on, where Excel shows the cell's own general format: 50% or 0.5,
// 2024-03-02 or 45353. A product, a ROUND or a "%" in a text takes none.
TEST_F(Workbook, KnowsTheFormatsThatLibreOfficeTakesFromAFormula) {
    const std::pair<std::string, bool> cases[] = {
        {"50%", true},
        {"-50%+1", true},
        {"IF(1,50%)", true},
        {"A1", true},
        {"A1+1", true},
        {"CHOOSE(1,A1)", true},
        {"MAX(A1:A2)", true},
        {"B1", true},
        {"C1&amp;\"\"", false},
        {"2*3%", false},
        {"A1*1", false},
        {"ROUND(A1,0)", false},
        {"IF(A1,2,3)", false},
        {"\"a%\"", false},
        {"A2+1", false},
        {"NEWER(A1)", true},
        {"VLOOKUP(1,A1:A2,1)", false},
        // A minus keeps the format of TRUE or FALSE, which a sum or a product does not.
        {"--TRUE", true},
        {"-(A2&gt;0)", true},
        {"--ISNA(A2)", true},
        {"-IF(1,NOT(0))", true},
        {"--IF(NOT(TRUE),2)", true},  // FALSE where there is no else
        {"-IF(A2,2,3)", false},
        {"-A2", false},
        {"TRUE+0", false},
        {"(A2&gt;0)*1", false},
    };
    for (const auto& [text, formatted] : cases) {
        const auto sheet = readRows(
            "<x:row r='1'><x:c r='A1' s='1'><x:v>45352</x:v></x:c><x:c r='B1'><x:f>A1</x:f></x:c>"
            "<x:c r='C1'><x:f>" +
                text +
                "</x:f></x:c></x:row>"
                "<x:row r='2'><x:c r='A2'><x:v>3</x:v></x:c></x:row>",
            "",
            "<x:numFmts><x:numFmt numFmtId='164' formatCode='yyyy-mm-dd'/></x:numFmts>"
            "<x:cellXfs><x:xf numFmtId='0'/><x:xf numFmtId='164'/></x:cellXfs>");
        ASSERT_TRUE(sheet) << text;
        EXPECT_EQ(sheet->isFormatted(0, 2), formatted) << text;
    }
}

// LibreOffice saves a formula's text " abc " as it stands and reads it back as "abc"; Gnumeric
// reads it as it stands. A number of it is the same to both.
TEST_F(Workbook, TakesASavedTextWithOuterBlanksOnlyAsANumber) {
    const auto sheet = readRows(
        "<x:row r='1'><x:c r='A1' t='str'><x:f>\" 5 \"</x:f><x:v> 5 </x:v></x:c>"
        "<x:c r='B1' t='str'><x:f>\"a\"&amp;\" b\"</x:f><x:v>a b</x:v></x:c>"
        "<x:c r='C1' t='str'><x:f>\"x\"</x:f><x:v>x\n</x:v></x:c></x:row>");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->number(0, 0), 5);
    for (const int column : {0, 2}) {
        EXPECT_EQ(sheet->text(0, column), std::nullopt) << column;
        ASSERT_TRUE(sheet->numberOnlyCause(0, column)) << column;
    }
    EXPECT_EQ(*sheet->numberOnlyCause(0, 0),
              " holds a formula whose saved text begins or ends with a blank, which LibreOffice "
              "reads without it and other programs with it. Giving the name without the blank "
              "settles it.");
    EXPECT_EQ(sheet->text(0, 1), "a b");
}

// LibreOffice saves -0 of a formula that it shows as FALSE as a boolean; it reads it back as FALSE,
// Gnumeric as TRUE. The cell gives no value, and the rest of the sheet is read.
TEST_F(Workbook, RefusesABooleanSavedAsAnotherNumber) {
    const auto sheet = readRows(
        "<x:row r='1'><x:c r='A1' t='b'><x:f>-ISNA(1)</x:f><x:v>-0</x:v></x:c>"
        "<x:c r='B1' t='b'><x:v>2</x:v></x:c><x:c r='C1' t='b'><x:v>1</x:v></x:c></x:row>");
    ASSERT_TRUE(sheet);
    for (const auto& [column, saved] : {std::pair{0, "-0"}, {1, "2"}}) {
        const auto* error = std::get_if<Worksheet::Error>(sheet->find(0, column));
        ASSERT_TRUE(error) << column;
        EXPECT_EQ(error->cause, std::string(" holds TRUE or FALSE saved as ") + saved +
                                    ", which spreadsheet programs read in different ways.");
    }
    EXPECT_EQ(sheet->text(0, 2), "TRUE");
}

// LibreOffice shows the number of a boolean under a minus as TRUE or FALSE, and Excel the number:
// both show 1 and 0 alike (TRUE is 1), but not -1. The format goes through IF, a reference and
// another sign, though not through a sum.
TEST_F(Workbook, TakesANumberShownAsTrueOrFalseOnlyWhereItIsOneOrZero) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"-TRUE", std::nullopt},
        {"-+TRUE", std::nullopt},
        {"+-TRUE", std::nullopt},
        {"-(A2&gt;0)", std::nullopt},
        {"IF(1,-TRUE)", std::nullopt},
        {"E1", std::nullopt},
        {"--TRUE", 1},
        {"-(-TRUE)", 1},
        {"-(A2&lt;0)", 0},
        {"-TRUE+0", -1},
        {"E1+0", -1},
        {"-TRUE*2", -2},
    };
    for (const auto& [text, taken] : cases) {
        const auto sheet = readRows("<x:row r='1'><x:c r='C1'><x:f>" + text +
                                    "</x:f></x:c><x:c r='E1'><x:f>-TRUE</x:f></x:c></x:row>"
                                    "<x:row r='2'><x:c r='A2'><x:v>3</x:v></x:c></x:row>");
        ASSERT_TRUE(sheet) << text;
        const Worksheet::Value* value = sheet->find(0, 2);
        ASSERT_TRUE(value) << text;
        if (taken) {
            EXPECT_EQ(sheet->number(0, 2), taken) << text;
            continue;
        }
        const auto* error = std::get_if<Worksheet::Error>(value);
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->cause,
                  " holds a formula whose number -1 LibreOffice may show as TRUE, taking the "
                  "format of TRUE or FALSE under a sign, where Excel shows -1. Giving the cell a "
                  "number format such as 0 settles it.")
            << text;
    }
}

// A formula's text as its tree: a reference as its sheet's number and cells, a call by the
// function's name, "_" for an argument left out and "?" for what cannot be worked out.
std::string treeOf(const formula::Expression& expression) {
    std::vector<std::string> parts;
    std::string operands;
    for (const formula::Expression& operand : expression.operands) {
        parts.push_back(treeOf(operand));
        operands += (operands.empty() ? "" : ",") + parts.back();
    }
    const auto& node = expression.node;
    if (const auto* number = std::get_if<double>(&node))
        return numberText(*number);
    if (const auto* text = std::get_if<std::string>(&node))
        return '"' + *text + '"';
    if (const auto* boolean = std::get_if<bool>(&node))
        return *boolean ? "TRUE" : "FALSE";
    if (const auto* error = std::get_if<formula::ErrorValue>(&node))
        return std::string(formula::shownError(*error));
    if (std::holds_alternative<formula::Missing>(node))
        return "_";
    if (const auto* cell = std::get_if<formula::CellReference>(&node))
        return std::to_string(cell->sheet) + "!" + cellName(cell->row, cell->column);
    if (const auto* area = std::get_if<formula::AreaReference>(&node))
        return std::to_string(area->sheet) + "!" + cellName(area->firstRow, area->firstColumn) +
               ":" + cellName(area->lastRow, area->lastColumn);
    if (const auto* unary = std::get_if<formula::Unary>(&node))
        return std::string(1, "+-%"[static_cast<int>(unary->op)]) + "(" + operands + ")";
    if (const auto* binary = std::get_if<formula::Binary>(&node)) {
        static const char* const kOperators[] = {"+", "-",  "*", "/",  "^", "&",
                                                 "<", "<=", "=", ">=", ">", "<>"};
        return "(" + parts.at(0) + kOperators[static_cast<int>(binary->op)] + parts.at(1) + ")";
    }
    if (const auto* call = std::get_if<formula::Call>(&node))
        return std::string(formula::functionInfo(call->function)->name) + "(" + operands + ")";
    return "?{" + std::get<formula::Unknown>(node).what + "}" +
           (operands.empty() ? "" : "(" + operands + ")");
}

std::string repeated(const std::string& text, int count) {
    std::string all;
    for (int time = 0; time < count; ++time)
        all += text;
    return all;
}

TEST(XlsxFormula, ReadsTheTextAsTheProgramsDo) {
    const std::vector<std::string> sheets{"Pins", "My sheet", "Codes", "It's"};
    const std::pair<std::string, std::string> cases[] = {
        {"1+2*3-4", "((1+(2*3))-4)"},
        {" 1 + 2 ", "(1+2)"},
        {"-2^2", "(-(2)^2)"},
        {"2^3^2", "((2^3)^2)"},
        {"2^-1", "(2^-(1))"},
        {"--A1", "-(-(0!A1))"},
        {"50%", "%(50)"},
        {".5+1E3+1.5E-2+2e+1", "(((0.5+1000)+0.015)+20)"},
        {"A1&\"a\"\"b\"=\"x\"", "((0!A1&\"a\"b\")=\"x\")"},
        {"1<>2", "(1<>2)"},
        {"1<=2", "(1<=2)"},
        {"1>=2", "(1>=2)"},
        {"IF(A1=1,,\"x\")", "IF((0!A1=1),_,\"x\")"},
        {"SUM($B$2:c3,'My sheet'!$B$2:$C$9)", "SUM(0!B2:C3,1!B2:C9)"},
        {"VLOOKUP(A2,codes!$A$1:$B$3,2,FALSE)", "VLOOKUP(0!A2,2!A1:B3,2,FALSE)"},
        {"'It''s'!A1", "3!A1"},
        {"Codes!A:B", "2!A1:B1048576"},
        {"1:3", "0!A1:XFD3"},
        {"$C$2:A1", "0!A1:C2"},
        {"XFD1048576", "0!XFD1048576"},
        {"TRUE()", "TRUE()"},
        {"LOG10(100)", "LOG10(100)"},
        {"NOW()", "NOW()"},
        {"#N/A", "#N/A"},
        {"Codes!#REF!", "#REF!"},
        {"XFE1", "?{the name XFE1}"},
        {"Pins", "?{the name Pins}"},
        {"Codes!Pins", "?{the name Pins}"},
        {"_xlfn.IFS(A1,1)", "?{the function _xlfn.IFS}(0!A1,1)"},
        {"[1]Sheet1!A1", "?{a cell of another workbook}"},
        {"'[1]Sheet 1'!A1", "?{a cell of another workbook}"},
        {"Pins:Codes!A1", "?{cells on a range of sheets}"},
        {"Gone!A1", "?{the sheet Gone, which the workbook does not have}"},
        {"A1:B2 B2:C3", "?{an operator on areas}(0!A1:B2,0!B2:C3)"},
        {"(A1,B1)", "?{an operator on areas}(0!A1,0!B1)"},
        {"A1:INDEX(B1:B3,2)", "?{an operator on areas}(0!A1,INDEX(0!B1:B3,2))"},
        {"Table1[Mode]", "?{the table Table1}"},
        {"{1,2;3,4}", "?{an array of values}"},
        {std::string(300, '(') + "1" + std::string(300, ')'),
         "?{steps nested more deeply than the import follows}"},
        // Excel nests 64 levels of functions; each reads every rank of operators again.
        {repeated("ABS(", 64) + "1" + std::string(64, ')'),
         repeated("ABS(", 64) + "1" + std::string(64, ')')},
        {repeated("ABS(", 65) + "1" + std::string(65, ')'),
         "?{steps nested more deeply than the import follows}"},
        {repeated("(", 65) + "1" + std::string(65, ')'),
         "?{steps nested more deeply than the import follows}"},
        {"1" + repeated("+1", 300), "?{steps nested more deeply than the import follows}"},
        {"1" + repeated("%", 300), "?{steps nested more deeply than the import follows}"},
        {repeated("-", 300) + "1", "?{steps nested more deeply than the import follows}"},
        {"A1" + repeated(":A1", 500), "?{steps nested more deeply than the import follows}"},
        {"1" + repeated("+1", 150), std::string(150, '(') + "1" + repeated("+1)", 150)},
    };
    for (const auto& [text, tree] : cases) {
        const auto expression = xlsx::parseFormula(text, {sheets});
        ASSERT_TRUE(expression) << text;
        EXPECT_EQ(treeOf(*expression), tree) << text;
    }
    for (const char* text : {"", "1+", "(1", "\"abc", "SUM(1,2", "1 +* 2", ")", "A1:", "'Pins!A1",
                             "1.2.3", "#BAD!", "Codes!", "@A1"})
        EXPECT_FALSE(xlsx::parseFormula(text, {sheets})) << text;
}

// The cells of a shared formula move the parts of its references that have no "$".
TEST(XlsxFormula, MovesTheReferencesOfASharedFormula) {
    const std::vector<std::string> sheets{"Pins"};
    const std::tuple<int, int, std::string> cases[] = {
        {2, 1, "(((0!B3+0!A1)+0!B1)+0!A3)"},
        {0, 0, "(((0!A1+0!A1)+0!A1)+0!A1)"},
        {-1, 0, "(((#REF!+0!A1)+0!A1)+#REF!)"},
    };
    for (const auto& [rows, columns, tree] : cases) {
        const auto expression = xlsx::parseFormula(
            "A1+$A$1+A$1+$A1", {.sheetNames = sheets, .rowShift = rows, .columnShift = columns});
        ASSERT_TRUE(expression);
        EXPECT_EQ(treeOf(*expression), tree) << rows << " " << columns;
    }
}

// LibreOffice shows a fraction in a General of a locale with that locale's decimal separator,
// Excel with the system's; they agree on whole numbers.
TEST(NumberFormat, ShowsANumberAsGeneralDoesOnlyWhereBothProgramsDo) {
    using enum GeneralForm;
    const std::pair<const char*, GeneralForm> forms[] = {
        {"General", Always},
        {"GENERAL", Always},
        {"@", Always},
        {"[$-409]General", Always},
        {"[$-411]@", Always},
        {"[$-0c09]General", Always},
        {"[$-407]General", WhenWhole},
        {"[$-40C]@", WhenWhole},
        {"[$-0]General", WhenWhole},
        {"[$-2000401]General", Never},
        {"[$\xE2\x82\xAC-407]General", Never},
        {"[$-407]", Never},
        {"[$-407General", Never},
        {"[$-40x]General", Never},
        {"General;@", Never},
        {"0.00", Never},
        {"yyyy-mm-dd", Never},
        {"", Never},
    };
    for (const auto& [code, form] : forms)
        EXPECT_EQ(generalForm(code), form) << code;

    const std::tuple<GeneralForm, std::optional<double>, bool> numbers[] = {
        {WhenWhole, 42, true},
        {WhenWhole, -8, true},
        {WhenWhole, 2.5, false},
        {WhenWhole, 0.9999999999999998, true},
        {WhenWhole, std::nullopt, false},
        {Always, std::nullopt, true},
        {Never, 42, false},
    };
    for (const auto& [form, number, shown] : numbers)
        EXPECT_EQ(showsAsGeneral(form, number), shown) << testing::PrintToString(number);
}

TEST_F(Workbook, RefusesWhatIsNoWorkbook) {
    for (const char* rows :
         {"<row><c t='s'><v>1</v></c></row>", "<row><c><v>one</v></c></row>", "<row r='0'/>",
          "<row><c r='ZZZZZZZZZ1'/></row>", "<row><c r='1'/></row>", "<row>",
          "<row><c t='b'><v>yes</v></c></row>"}) {
        EXPECT_FALSE(readRows(rows)) << rows;
    }
    const std::string notes = folder / "notes.xls";
    writeFile(notes, "Pin,Mode\nGPIO0,1\n");
    const std::pair<std::string, std::string> cases[] = {
        {notes, "The file is no .xls or .xlsx workbook."},
        {folder / "missing.xls", "The file cannot be read."},
        {folder.path(), "The file cannot be read."},
    };
    for (const auto& [file, cause] : cases) {
        std::string given;
        EXPECT_FALSE(readFirstWorksheet(file, {}, &given)) << file;
        EXPECT_EQ(given, cause);
    }
    EXPECT_FALSE(readBytes(""));
}

// Each says what is wrong with the file.
TEST_F(Workbook, SaysWhyItRefusesAFile) {
    const std::string good = readFile(fixture("pins.xls"));
    const auto damaged = [&](auto change) {
        std::string bytes = good;
        change(bytes);
        return bytes;
    };
    const std::string workbookName("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
    const std::string encrypted("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0\0\0", 34);
    const std::pair<std::string, std::string> cases[] = {
        // The code page's record becomes one that says how the workbook is encrypted.
        {damaged([](std::string& bytes) { bytes.replace(bytes.find("\x42\0\2\0"), 1, "\x2F"); }),
         "The workbook is encrypted in a way that the import does not know."},
        // An .xlsx file with a password is a compound file with this stream.
        {damaged([&](std::string& bytes) {
             const size_t entry = bytes.find(workbookName);
             bytes.replace(entry, encrypted.size(), encrypted);
             bytes[entry + 64] = static_cast<char>(encrypted.size());
         }),
         "The workbook is protected by a password that the import does not know."},
        {damaged([](std::string& bytes) { bytes.resize(1536); }), "The file is damaged."},
        {"PK\3\4", "The file is damaged."},
    };
    for (const auto& [bytes, cause] : cases) {
        writeFile(path, bytes);
        std::string given;
        EXPECT_FALSE(readFirstWorksheet(path, {}, &given)) << cause;
        EXPECT_EQ(given, cause);
    }
}

// LibreOffice saved the books with the password "secret". The others are the protected books of
// LibreOffice, encrypted with the password of protected books, each with one field changed, which
// makes it another password, an encryption that the import does not know, or a damaged record.
TEST_F(Workbook, RefusesABookWithAPasswordOfItsOwn) {
    // Changes the byte at `after` the start of the record that says how the book is encrypted,
    // which runs to its version.
    const auto changed = [](const std::string& name, const std::string& start, int after,
                            char value) {
        std::string bytes = readFile(fixture(name));
        bytes.at(bytes.find(start) + start.size() + after) = value;
        return bytes;
    };
    const std::string xorRecord("\x2F\0\6\0\0\0", 6), rc4Record("\x2F\0\x36\0\1\0\1\0\1\0", 10);
    const std::string sha1Record("\x2F\0\xC8\0\1\0\4\0\2\0", 10);
    // After the version, the scheme with SHA-1 has flags, the size of a header, and the header of
    // 126 bytes: flags, another size, the cipher, the hash and the key's size. Then the salt with
    // its size, the verifier, and the hash with its size.
    constexpr int kHeader = 8, kVerifier = kHeader + 126;
    const std::string password =
        "The workbook is protected by a password that the import does not know.";
    const std::string unknown = "The workbook is encrypted in a way that the import does not know.";
    const std::pair<std::string, std::string> cases[] = {
        {readFile(fixture("password-calc.xls")), password},
        {readFile(fixture("password-calc.xlsx")), password},
        {changed("protected-xor.xls", xorRecord, 2, '\1'), password},    // the check value
        {changed("protected-calc.xls", rc4Record, 16, '\1'), password},  // the verifier
        {changed("protected-rc4-sha1.xls", sha1Record, kVerifier + 40, '\1'), password},
        {changed("protected-calc.xls", rc4Record, -4, '\2'), unknown},                // the version
        {changed("protected-calc.xls", rc4Record, -6, '\2'), unknown},                // the kind
        {changed("protected-rc4-sha1.xls", sha1Record, kHeader + 8, '\2'), unknown},  // the cipher
        {changed("protected-rc4-sha1.xls", sha1Record, kHeader + 16, '\x20'), unknown},  // 32 bits
        {changed("protected-rc4-sha1.xls", sha1Record, kVerifier, '\x11'), unknown},  // salt size
        // A header that runs past the record, or is too short to say the cipher.
        {changed("protected-rc4-sha1.xls", sha1Record, 4, '\xF0'), "The file is damaged."},
        {changed("protected-rc4-sha1.xls", sha1Record, 4, '\x10'), "The file is damaged."},
    };
    for (const auto& [bytes, cause] : cases) {
        writeFile(path, bytes);
        std::string given;
        EXPECT_FALSE(readFirstWorksheet(path, {}, &given)) << cause;
        EXPECT_EQ(given, cause);
    }
}

// Where OpenSSL cannot give RC4, the cause says so; a book obfuscated by XOR needs no OpenSSL.
TEST_F(Workbook, SaysWhenOpenSslCannotDecryptABook) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto read = [](const std::string& name) {
        setenv("OPENSSL_MODULES", "/nonexistent", 1);
        std::string cause;
        const bool taken = readFirstWorksheet(fixture(name), {}, &cause).has_value();
        std::fprintf(stderr, "%s", cause.c_str());
        std::exit(taken ? 0 : 1);
    };
    EXPECT_EXIT(read("protected-calc.xls"), testing::ExitedWithCode(1),
                "^The workbook is encrypted with RC4, and this system's OpenSSL cannot decrypt it: "
                "its legacy provider cannot be loaded.$");
    EXPECT_EXIT(read("protected-xor.xls"), testing::ExitedWithCode(0), "^$");
}

// LibreOffice stores an embedded spreadsheet object as a storage with a "Workbook" stream of its
// own, after the workbook's in the directory. Only a stream in the root storage is the workbook's.
TEST_F(Workbook, ReadsTheWorkbooksOwnStreamNotAnEmbeddedObjects) {
    const std::string embedded = readFile(fixture("embedded.xls"));
    const auto sheet = readBytes(embedded);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(rowText(*sheet, 1, 15), "K1|2|1|1|1|0|1||1||1|||OUTER_NAME||");

    const std::string workbookName("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
    const size_t entry = embedded.find(workbookName);
    ASSERT_NE(embedded.find(workbookName, entry + 1), std::string::npos);
    std::string storage = embedded;
    storage[entry + 66] = 1;  // The workbook's entry becomes a storage.
    std::string cause;
    writeFile(path, storage);
    EXPECT_FALSE(readFirstWorksheet(path, {}, &cause));
    EXPECT_EQ(cause, "The file is no .xls or .xlsx workbook.");
}

// LibreOffice saved these twice as .xls, every formula with the number 0 for its result, and also
// as .xlsx. The CSV beside each file has what LibreOffice shows.
TEST_F(Workbook, ReadsWhatLibreOfficeShowsOfItsOwnSavedTextFormulas) {
    for (const std::string name :
         {"resaved-flags.xls", "resaved-flags.xlsx", "resaved-choice.xls", "resaved-choice.xlsx"}) {
        const auto sheet = readFirstWorksheet(fixture(name));
        ASSERT_TRUE(sheet) << name;
        const std::string csv = readFile(fixture(name + ".csv"));
        const size_t second = csv.find('\n') + 1;
        std::string shown = csv.substr(second, csv.find('\n', second) - second);
        std::string read;
        for (int column = 0; column < 15; ++column) {
            read += (column ? "," : "") + sheet->text(1, column).value_or("#");
            EXPECT_EQ(sheet->number(1, column).has_value(), column != 0 && column < 13)
                << name << " column " << column;
        }
        EXPECT_EQ(read, shown) << name;
    }
}

// Books whose formulas the programs work out when they open them, each beside the CSV of what
// LibreOffice shows: writers that save no real results, lookups over a second sheet, and functions
// that give only numbers, whose saved 0 is their result. A cell that the import cannot take holds
// an error with the cause, and only there may the import differ from the CSV.
TEST_F(Workbook, ReadsRecalculatedBooksAsLibreOfficeShowsThem) {
    const std::string kRecalculated =
        "; and Excel and LibreOffice work it out again when they open the file, so the result "
        "saved in it is not what both show. Saving the workbook as .xlsx in a spreadsheet "
        "program keeps the results.";
    const std::string kVolatile =
        ", which gives a new value whenever the sheet is recalculated; and Excel and LibreOffice "
        "work it out again whenever they open the file, so the result saved in it is not what "
        "either shows. Replacing the formula by a value in a spreadsheet program gives the import "
        "one to take.";
    const std::string kNotWorkedOut = " holds a formula that the import cannot work out: it ";
    const std::map<std::string, std::string> agreeRefused = {
        {"B3", "B3" + kNotWorkedOut + "uses the function RANDBETWEEN" + kVolatile},
        {"C3", "C3" + kNotWorkedOut + "calls NOW" + kVolatile},
        {"D3", "D3" + kNotWorkedOut +
                   "cuts a number that is all but whole, which the programs do in different ways" +
                   kRecalculated},
        {"N3", "N3" + kNotWorkedOut +
                   "makes a text of a number that the programs write in different ways" +
                   kRecalculated},
        {"O3", "O3" + kNotWorkedOut +
                   "makes a text of TRUE or FALSE, which each program writes in its own way" +
                   kRecalculated},
    };
    const auto refusedAs = [&](std::vector<std::pair<std::string, std::string>> cells,
                               const std::string& after) {
        std::map<std::string, std::string> causes;
        for (const auto& [cell, reason] : cells)
            causes[cell] = cell + kNotWorkedOut + reason + after;
        return causes;
    };
    const std::string kMarked =
        "; and the file marks it to be worked out when the workbook is opened, so the result "
        "saved in it stands in for the real one. Saving the workbook as .xlsx in a spreadsheet "
        "program keeps the results.";
    const std::string kFullCalculation =
        "; and the file asks for every formula to be worked out when it is opened, so the result "
        "saved in it may stand in for the real one. Recalculating the workbook in a spreadsheet "
        "program (in LibreOffice: Data, Calculate, Recalculate Hard) and saving it there saves "
        "the results.";
    const auto notWorkedOut = [](const std::string& function) {
        return "calls " + function + ", which the import does not work out";
    };
    const char* const kCriterion =
        "counts by a criterion with a currency or a thousands separator, which the programs "
        "read by the language of the system";
    const char* const kNumberTexts =
        "counts among texts that look like numbers, which the programs count in different ways";
    const auto criteriaRefused = refusedAs({{"B3", kCriterion},
                                            {"C3", kCriterion},
                                            {"D3", kCriterion},
                                            {"E3", kCriterion},
                                            {"F3", kNumberTexts},
                                            {"G3", kNumberTexts},
                                            {"H3", kNumberTexts}},
                                           kRecalculated);
    const char* const kNearlyEqual =
        "compares numbers that are all but equal, which the programs compare in different ways";
    const char* const kNegligible =
        "adds a number so small beside the other that the programs work the result out in "
        "different ways";
    const char* const kOneValue =
        "takes an area of cells for one value, which each program does in its own way";
    const auto kindsRefused = refusedAs(
        {{"B3",
          "looks up by a type of MATCH that is no whole number, which the programs read in "
          "different ways"},
         {"C3",
          "looks up by a type of MATCH that is no whole number, which the programs read in "
          "different ways"},
         {"D3",
          "rounds a number to more digits than the 15 that a sheet shows, which the "
          "programs do in different ways"},
         {"E3", kNegligible},
         {"F3", kNearlyEqual},
         {"G3", kNegligible},
         {"H3",
          "takes a text among the values of MAX, which the programs take in different "
          "ways"},
         {"I3",
          "takes TRUE or FALSE among the values of MIN, which the programs take in "
          "different ways"},
         {"J3", "gives an empty cell through IFERROR, which the programs show in different ways"},
         {"K3",
          "takes ROW of an area of more than one row, which each program gives in its own "
          "way"},
         {"L3",
          "takes COLUMN of an area of more than one column, which each program gives in "
          "its own way"},
         {"N3", kOneValue}},
        kRecalculated);
    const std::pair<std::string, std::map<std::string, std::string>> cases[] = {
        {"recalc-xlwt.xls", {}},
        {"recalc-xlwt-refused.xls",
         {{"G2",
           "G2 holds a formula that the import cannot work out: it calls SIN, which the "
           "import does not work out; and the program that wrote the file saved no real "
           "results of formulas, such as B2 with \"\", where its formula gives 2. Saving the "
           "workbook as .xlsx in a spreadsheet program keeps the results."}}},
        {"recalc-writeexcel.xls", {}},
        {"recalc-lookup.xls", {}},
        {"recalc-lookup-resaved.xls", {}},
        {"recalc-lookup-gnumeric.xls", {}},
        {"recalc-lookup-gnumeric-95.xls", {}},
        {"recalc-number-only.xls", {}},
        {"recalc-number-only-gnumeric.xls", {}},
        // Saved results that are not what LibreOffice shows: Gnumeric's of a formula on which the
        // programs differ, and of a text of a number with more digits than both write there,
        // LibreOffice's of a lookup that Excel works out otherwise, and xlwt's empty text of a text
        // formula.
        {"recalc-differ-gnumeric.xls",
         {{"B2",
           "B2 holds a formula that the import cannot work out: it subtracts numbers that all "
           "but cancel out, which the programs show in different ways" +
               kRecalculated}}},
        {"recalc-digits-lookup.xls",
         {{"B2",
           "B2 holds a formula that the import cannot work out: it looks up a text of digits "
           "among numbers, or a number among such texts, which the programs match in different "
           "ways" +
               kRecalculated}}},
        // Where both programs agree, in LibreOffice's .xls, its re-save and Gnumeric's: COUNTIF by
        // a comparison, an empty criterion and wildcards, lookups with wildcards and numbers joined
        // to texts in row 2; in row 3 what they work out again on every open, or differ on.
        {"recalc-agree.xls", agreeRefused},
        {"recalc-agree-resaved.xls", agreeRefused},
        {"recalc-agree-gnumeric.xls", agreeRefused},
        {"recalc-xlwt-text.xls",
         {{"N2",
           "N2 holds a formula that the import cannot work out: it calls REPT, which the import "
           "does not work out; and the file has \"\" as its result, which may stand in for the "
           "real one: some programs save a text for any formula. Saving the workbook as .xlsx in "
           "a spreadsheet program keeps the results."}}},
        // Writers that mark their formulas to be worked out on open, or ask for that, and save
        // 0: MAX and ROW are worked out, and what is not is refused whatever was saved.
        {"recalc-writeexcel-beyond.xls",
         refusedAs({{"C2", notWorkedOut("COUNTA")},
                    {"D2", notWorkedOut("FIND")},
                    {"F2", notWorkedOut("VALUE")},
                    {"G2", notWorkedOut("DATE")},
                    {"H2", "uses the name Flags, which the import does not work out"}},
                   kMarked)},
        {"zero-results-beyond.xlsx", refusedAs({{"C2", notWorkedOut("SUMPRODUCT")},
                                                {"D2", notWorkedOut("COUNTA")},
                                                {"O2", notWorkedOut("REPT")}},
                                               kFullCalculation)},
        // COUNTIF criteria that both programs read as numbers in row 2; in row 3 those that they
        // read by the system's language, and texts that one of them takes for numbers.
        {"recalc-criteria.xls", criteriaRefused},
        {"recalc-criteria-gnumeric.xls", criteriaRefused},
        // MATCH, MAX, MIN, IFERROR, ROW, COLUMN, numbers all but equal, fractions where whole
        // numbers are wanted and ROUND: in row 2 what both show alike, in row 3 what they do not.
        {"recalc-kinds.xls", kindsRefused},
        {"recalc-kinds-gnumeric.xls", kindsRefused},
        {"recalc-error-value-gnumeric.xls",
         refusedAs({{"C2",
                     "uses an error value written in the formula, which LibreOffice does "
                     "not read from an .xls file"},
                    {"D2",
                     "uses an error value written in the formula, which LibreOffice does "
                     "not read from an .xls file"}},
                   kRecalculated)},
    };
    // Where Gnumeric shows a file otherwise than LibreOffice, in the CSV beside LibreOffice's, the
    // import refuses, but where Gnumeric departs from Excel: it compares numbers exactly, so the
    // sum of 0.1 and 0.2 is not 0.3 to it.
    const std::map<std::string, std::set<std::string>> gnumericDepartures = {
        {"recalc-kinds.xls", {"C2"}},
    };
    for (const auto& [name, refused] : cases) {
        const auto sheet = readFirstWorksheet(fixture(name));
        ASSERT_TRUE(sheet) << name;
        std::istringstream csv(readFile(fixture(name + ".csv")));
        std::string line;
        std::map<std::string, std::string> causes;
        for (int row = 0; std::getline(csv, line); ++row) {
            std::string read;
            for (int column = 0; column < 16; ++column) {
                const auto* error = std::get_if<Worksheet::Error>(sheet->find(row, column));
                if (error && error->kind == Worksheet::Error::Kind::Unsaved)
                    causes[cellName(row, column)] = cellName(row, column) + error->cause;
                read += (column ? "," : "") +
                        (error ? line.substr(0, 0) + "?" : sheet->text(row, column).value_or("#"));
            }
            std::string shown = line;
            for (const auto& [cell, cause] : refused) {
                if (cell.back() - '1' == row) {
                    std::vector<std::string> fields;
                    std::istringstream split(shown);
                    for (std::string field; std::getline(split, field, ',');)
                        fields.push_back(field);
                    fields.resize(16);
                    fields[cell[0] - 'A'] = "?";
                    shown.clear();
                    for (size_t at = 0; at < fields.size(); ++at)
                        shown += (at ? "," : "") + fields[at];
                }
            }
            EXPECT_EQ(read, shown) << name << " row " << row + 1;
        }
        EXPECT_EQ(causes, refused) << name;
        const std::string gnumeric = fixture(name + ".gnumeric.csv");
        if (!std::filesystem::exists(gnumeric))
            continue;
        std::istringstream gnumericCsv(readFile(gnumeric));
        const auto departures = gnumericDepartures.find(name);
        for (int row = 0; std::getline(gnumericCsv, line); ++row) {
            std::istringstream split(line);
            std::string field;
            for (int column = 0; column < 16; ++column) {
                if (!std::getline(split, field, ','))
                    field.clear();
                const std::string cell = cellName(row, column);
                if (causes.contains(cell) ||
                    (departures != gnumericDepartures.end() && departures->second.contains(cell)))
                    continue;
                EXPECT_EQ(sheet->text(row, column).value_or("#"), field)
                    << name << " as Gnumeric shows " << cell;
            }
        }
    }
}

TEST_F(Workbook, RefusesLengthsThatNoXlsFileCanHave) {
    const std::string good = readFile(fixture("pins.xls"));
    const size_t rowCount = good.rfind(std::string("\0\2\16\0", 4)) + 8;
    const size_t nameLength = good.rfind(std::string("R\0o\0o\0t", 7)) + 64;
    for (const size_t highByte : {rowCount + 2, nameLength + 1}) {
        std::string bytes = good;
        bytes.at(highByte) = '\xFF';
        EXPECT_FALSE(readBytes(bytes)) << highByte;
    }
}

// Some bytes of a file mean nothing, so damage may go unnoticed, but it must not change a value.
// Only .xlsx has checksums; a changed byte of an .xls file can be another valid workbook.
TEST_F(Workbook, SurvivesDamageAnywhere) {
    for (const std::string name : {"pins.xls", "pins.xlsx", "protected-rc4-sha1.xls"}) {
        const std::string good = readFile(fixture(name));
        const std::string expected = rowText(readBytes(good).value(), 2, 16);
        for (size_t at = 0; at < good.size(); at += 97) {
            const auto cut = readBytes(good.substr(0, at));
            ASSERT_TRUE(!cut || rowText(*cut, 2, 16) == expected) << name << " cut at " << at;

            std::string bytes = good;
            bytes[at] = static_cast<char>(~bytes[at]);
            const auto changed = readBytes(bytes);
            ASSERT_TRUE(!changed || name.ends_with(".xls") || rowText(*changed, 2, 16) == expected)
                << at;
        }
    }
}

// Formulas that a program saved without their results, in tokens as an .xls file has them: "s" a
// text, "r" a reference to the cell of that row and column, "n" a number, then the operators.
class Formulas : public testing::Test {
protected:
    Formulas() {
        book.sheets.resize(1);
        Worksheet& sheet = book.sheets[0].cells;
        sheet.set(0, 0, 2.0);
        sheet.set(0, 1, "  pin   one ");
        sheet.set(0, 2, Worksheet::Error{});
        sheet.set(0, 3, Worksheet::Boolean{true});
    }

    static std::string text(const std::string& characters) {
        return "\x17" + std::string(1, static_cast<char>(characters.size())) + '\0' + characters;
    }
    static std::string reference(int row, int column) {
        return std::string("\x44") + char(row) + '\0' + char(column) + '\xC0';
    }
    static std::string wideText(const std::u16string& characters) {
        std::string token = "\x17" + std::string(1, static_cast<char>(characters.size())) + '\1';
        for (const char16_t c : characters)
            token += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        return token;
    }
    static std::string integer(int number) {
        return std::string("\x1E") + char(number & 0xFF) + char(number >> 8);
    }
    static std::string number(double value) {
        std::string token = "\x1F";
        const auto bits = std::bit_cast<uint64_t>(value);
        for (int at = 0; at < 8; ++at)
            token += static_cast<char>(bits >> 8 * at);
        return token;
    }
    static std::string function(int id) { return std::string("\x41") + char(id) + '\0'; }
    static std::string variable(int count, int id) {
        return std::string("\x42") + char(count) + char(id & 0xFF) + char(id >> 8);
    }

    // Each formula stands in its cell of the first sheet, with no saved result.
    void put(int row, int column, const xls::Formula& formula) {
        book.sheets[0].formulas[{row, column}] = {xls::translate(formula, {}), std::nullopt};
    }

    // The cell as a sheet shows it; nothing for a formula that is not worked out.
    std::optional<std::string> shown(int row, int column) {
        const Worksheet& sheet = book.sheets[0].cells;
        const Worksheet::Value* value = sheet.find(row, column);
        if (const auto* error = value ? std::get_if<Worksheet::Error>(value) : nullptr)
            return error->kind == Worksheet::Error::Kind::Shown ? std::optional(error->shown)
                                                                : std::nullopt;
        return sheet.text(row, column);
    }

    std::optional<std::string> evaluate(const std::string& tokens) {
        return evaluate(xls::Formula{tokens});
    }

    // The formula stands in F6.
    std::optional<std::string> evaluate(const xls::Formula& formula) {
        put(5, 5, formula);
        formula::resolveFormulas(book);
        return shown(5, 5);
    }

    formula::Workbook book;
};

TEST_F(Formulas, WorkOutTexts) {
    const std::pair<std::string, std::string> cases[] = {
        {text("P") + reference(0, 0) + integer(1) + "\x03\x15\x08", "P3"},
        {text("GPIO_") + reference(0, 0) + text("x") + integer(3) + integer(2) + "\x06" +
             variable(4, 336),
         "GPIO_2x1.5"},
        {reference(0, 1) + function(118) + function(113), "PIN ONE"},
        {text("KEYPAD") + integer(3) + variable(2, 115), "KEY"},
        {text("KEYPAD") + variable(1, 116), "D"},
        {text("KEYPAD") + integer(2) + integer(3) + function(31), "EYP"},
        {text("K") + reference(4, 4) + "\x08" + std::string("\x19\x40\0\0", 4), "K"},
        {reference(0, 0) + "\x13" + function(32), "2"},
    };
    for (const auto& [tokens, expected] : cases)
        EXPECT_EQ(evaluate(tokens), expected) << expected;
}

// A shared formula's relative references count from the cell that holds it. Before 1997 texts had
// a code page, and references were smaller.
TEST_F(Formulas, ReadTheReferencesOfSharedFormulasAndOfOldFiles) {
    const std::string backOne("\x4C\xFF\xFF\xFF\xC0"), columnB("\x4C\0\0\1\x40", 5);
    const std::string oldReference("\x44\0\xC0\1", 4), oldBackOne("\x4C\xFF\xFF\xFF");
    const std::string oldText("\x17\x03\xE4\xDF!"), unknownText("\x17\x01\x80");
    const std::pair<xls::Formula, std::optional<std::string>> cases[] = {
        {{backOne, true, 0, 1, 1}, "2"},
        {{columnB, true, 0, 5, 0}, "  pin   one "},
        {{oldBackOne, false, 1252, 1, 1}, "2"},
        {{oldReference, false, 1252}, "  pin   one "},
        {{oldText, false, 1252}, "äß!"},
        {{oldText, false, 1251}, "дЯ!"},
        {{unknownText, false, 9999}, std::nullopt},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(evaluate(formula), expected) << testing::PrintToString(formula.tokens);
}

// A formula deeper than the import follows is refused as its tokens are read, however many it has,
// so that no tree is built, worked out or destroyed by a deeper recursion.
TEST_F(Formulas, AreRefusedAsTheyAreReadWhenNestedTooDeeply) {
    for (const size_t signs : {100, 65000}) {
        const auto expression = xls::translate({integer(1) + std::string(signs, '\x13')}, {});
        ASSERT_TRUE(expression) << signs;
        const auto* unknown = std::get_if<formula::Unknown>(&expression->node);
        ASSERT_TRUE(unknown) << signs;
        EXPECT_EQ(unknown->what, "steps nested more deeply than the import follows");
    }
    EXPECT_EQ(evaluate(integer(1) + std::string(99, '\x13')), "-1");
}

TEST_F(Formulas, GiveNothingForWhatTheyCannotWorkOut) {
    const std::string cases[] = {
        reference(0, 2) + text("x") + "\x08",        // an error that is not known
        reference(5, 5) + text("x") + "\x08",        // the formula's own cell
        text("x") + variable(1, 4),                  // a text taken for a number
        text("x") + "\x08",                          // too few operands
        text("x") + text("y"),                       // too many
        "\x17\x09\0short",                           // a text past the end
        std::string("\x01\0\0\0\0", 5),              // an array formula
        std::string("\x23\1\0\0\0", 5),              // a name
        function(74),                                // NOW, which is volatile
        integer(1) + function(15),                   // SIN, which is not worked out
        text("x") + std::string("\x41\xFF\x7F", 3),  // a function that is not known
    };
    for (const std::string& tokens : cases)
        EXPECT_EQ(evaluate(tokens), std::nullopt) << testing::PrintToString(tokens);
}

// Where the spreadsheet programs show different texts, or one that is not worked out the same way
// here, the formula is not worked out. "&" joins a text to each case.
TEST_F(Formulas, LeaveToTheProgramsWhatTheyShowEachInItsOwnWay) {
    const auto joined = [](const std::string& tokens) { return text("x") + tokens + "\x08"; };
    const std::string refused[] = {
        joined(number(1e20)),     // an exponent
        joined(number(1e15)),     // 16 digits
        joined(number(0.00001)),  // an exponent in one program
        joined(number(1.0 / 3 / 100000)),
        joined(number(999999999999999.9)),          // 16 digits at 15 significant digits
        joined(text("1.5") + integer(1) + "\x03"),  // a fraction in a text taken for a number
        joined(text("nan") + integer(0) + "\x03"),
        text("I\xCC") + function(112),  // a case beyond ASCII
        text("\xDF") + function(113),
        joined(wideText(u"\U0001F600") + function(32)),  // a character beyond 65,536
        wideText(u"\U0001F600a") + integer(1) + variable(2, 115),
        text("abc") + number(1.5) + variable(2, 115),     // a fraction of a character
        text("abc") + integer(40000) + variable(2, 116),  // more than a cell holds
        text("abc") + integer(2) + integer(40000) + function(31),
        text("a\tb") + function(118),  // blanks other than spaces
        text("\xA0"
             "a") +
            function(118),
        joined(reference(0, 3)),  // a boolean, which the programs join each in its own way
    };
    for (const std::string& tokens : refused)
        EXPECT_EQ(evaluate(tokens), std::nullopt) << testing::PrintToString(tokens);

    const std::pair<std::string, std::string> shown[] = {
        {joined(integer(0) + "\x13"), "x0"},
        {joined(text("1") + integer(1) + "\x03"), "x2"},  // a text of digits alone
        {joined(reference(9, 9) + "\x13"), "x0"},
        {joined(reference(9, 9)), "x"},
        {joined(number(0.75)), "x0.75"},
        {joined(number(0.0001)), "x0.0001"},
        // At 15 significant digits, as the general format shows a number.
        {joined(number(1.0 / 3)), "x0.333333333333333"},
        {joined(number(0.1) + number(0.2) + "\x03"), "x0.3"},
        {joined(integer(1) + integer(3) + "\x06"), "x0.333333333333333"},
        {joined(number(-1.0 / 7)), "x-0.142857142857143"},
        {joined(number(2.0 / 3 * 1000000)), "x666666.666666667"},
        {joined(number(123456789012345)), "x123456789012345"},
        {joined(integer(40000) + integer(20000) + "\x05"), "x800000000"},
        {text("abc") + integer(2) + integer(32767) + function(31), "bc"},
        {joined(number(1e300) + number(1e300) + "\x05"), "#NUM!"},
        {joined(integer(1) + integer(0) + "\x06"), "#DIV/0!"},
        {number(0.1) + number(0.2) + "\x03", "0.3"},
    };
    for (const auto& [tokens, expected] : shown)
        EXPECT_EQ(evaluate(tokens), expected) << expected;
}

// Each row's formula joins 30 copies of the row above, so the texts grow 30 times a row. Each
// formula is worked out once, and a text longer than a cell can hold is not worked out.
TEST_F(Formulas, AreWorkedOutOnceEach) {
    const auto rows = [&](const std::string& first) {
        book.sheets[0].formulas.clear();
        put(0, 5, {text(first)});
        for (int row = 1; row < 9; ++row) {
            std::string joined;
            for (int copy = 0; copy < 30; ++copy)
                joined += reference(row - 1, 5);
            put(row, 5, {joined + variable(30, 336)});
        }
        formula::resolveFormulas(book);
    };
    rows("x");
    EXPECT_EQ(shown(3, 5), std::string(27000, 'x'));
    EXPECT_EQ(shown(8, 5), std::nullopt);
    rows("");
    EXPECT_EQ(shown(8, 5), "");
}

// Expressions as both readers give them, worked out over two sheets: "Pins", with 2, 0.5, "K1",
// TRUE and "x" in A1 to A5 and a formula of an empty cell in G7, and "Modes", with a table of names
// in A1:C3, one of sorted numbers in E1:F3 and one of flags by row in H1:J2.
class Evaluation : public testing::Test {
protected:
    using E = formula::Expression;
    using Op = formula::BinaryOperator;

    Evaluation() {
        book.sheets.resize(2);
        book.sheets[1].name = "Modes";
        Worksheet& pins = book.sheets[0].cells;
        pins.set(0, 0, 2.0);
        pins.set(1, 0, 0.5);
        pins.set(2, 0, "K1");
        pins.set(3, 0, Worksheet::Boolean{true});
        pins.set(4, 0, "x");
        Worksheet& modes = book.sheets[1].cells;
        const char* names[] = {"K1", "K2", "PAD"};
        const double numbers[] = {2, 1, 3};
        const char* texts[] = {"KEY", "", "PAD_B"};
        for (int row = 0; row < 3; ++row) {
            modes.set(row, 0, names[row]);
            modes.set(row, 1, numbers[row]);
            if (*texts[row])
                modes.set(row, 2, texts[row]);
            modes.set(row, 4, 15.0 * row);
            modes.set(row, 5, std::string(1, static_cast<char>('a' + row)));
        }
        modes.set(0, 7, "Pull");
        modes.set(0, 8, "Sel");
        modes.set(0, 9, "Dir");
        modes.set(1, 7, 1.0);
        modes.set(1, 8, 0.0);
        modes.set(1, 9, 1.0);
        book.sheets[0].formulas[{6, 6}] = {cell(0, 20, 20), std::nullopt};  // An empty cell.
    }

    static E n(double number) { return {number, {}}; }
    static E s(std::string text) { return {std::move(text), {}}; }
    static E b(bool value) { return {value, {}}; }
    static E missing() { return {formula::Missing{}, {}}; }
    static E error(formula::ErrorValue value) { return {value, {}}; }
    static E cell(int sheet, int row, int column) {
        return {formula::CellReference{sheet, row, column}, {}};
    }
    static E area(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn) {
        return {formula::AreaReference{sheet, firstRow, firstColumn, lastRow, lastColumn}, {}};
    }
    static E modes(int firstRow, int firstColumn, int lastRow, int lastColumn) {
        return area(1, firstRow, firstColumn, lastRow, lastColumn);
    }
    // An initializer list would copy the operands.
    static E taking(E::Node node, E first, std::optional<E> second = {}) {
        E expression{std::move(node), {}};
        expression.operands.push_back(std::move(first));
        if (second)
            expression.operands.push_back(std::move(*second));
        return expression;
    }
    static E op(Op binary, E left, E right) {
        return taking(formula::Binary{binary}, std::move(left), std::move(right));
    }
    static E unary(formula::UnaryOperator which, E operand) {
        return taking(formula::Unary{which}, std::move(operand));
    }
    static E call(std::string_view name, std::vector<E> arguments) {
        return {formula::Call{formula::functionNamed(name)->number}, std::move(arguments)};
    }

    // What the cell shows, as in the tests above; nothing where the import refuses.
    std::optional<std::string> shown(const E& expression) {
        book.sheets[0].formulas[{9, 9}] = {expression, std::nullopt};
        formula::resolveFormulas(book);
        const Worksheet::Value* value = book.sheets[0].cells.find(9, 9);
        if (const auto* failed = std::get_if<Worksheet::Error>(value))
            return failed->kind == Worksheet::Error::Kind::Shown ? std::optional(failed->shown)
                                                                 : std::nullopt;
        if (const auto* boolean = std::get_if<Worksheet::Boolean>(value))
            return boolean->value ? "TRUE" : "FALSE";
        if (book.sheets[0].cells.numberOnlyCause(9, 9))
            return numberText(*book.sheets[0].cells.number(9, 9)) + ", no name";
        return book.sheets[0].cells.text(9, 9);
    }

    formula::Workbook book;
};

TEST_F(Evaluation, WorksOutWhatBothProgramsShow) {
    using formula::ErrorValue;
    using formula::UnaryOperator;
    const E key = cell(0, 2, 0), table = modes(0, 0, 2, 2);
    const std::pair<E, std::optional<std::string>> cases[] = {
        // Choices, comparisons and logic.
        {call("IF", {op(Op::Greater, n(1), n(2)), s("a"), s("b")}), "b"},
        {call("IF", {n(0), n(1)}), "FALSE"},
        {call("IF", {b(true), missing(), n(2)}), "0"},
        {call("IF", {error(ErrorValue::NotAvailable), n(1), n(2)}), "#N/A"},
        {call("CHOOSE", {n(2.9), s("a"), s("b"), s("c")}), "b"},
        {op(Op::Add, call("CHOOSE", {n(1), cell(0, 8, 8)}), n(1)), "1"},
        {call("CHOOSE", {n(4), s("a")}), "#VALUE!"},
        {op(Op::Equal, op(Op::Add, n(0.1), n(0.2)), n(0.3)), "TRUE"},
        {op(Op::Equal, s("abc"), s("ABC")), "TRUE"},
        {op(Op::Less, s("a"), s("B")), "TRUE"},
        {op(Op::Less, n(1e9), s("0")), "TRUE"},
        {op(Op::NotEqual, s("a_b"), s("ab")), "TRUE"},
        {op(Op::Equal, cell(0, 8, 8), n(0)), "TRUE"},
        {op(Op::Equal, cell(0, 8, 8), s("")), "TRUE"},
        {call("AND", {n(1), b(true), area(0, 0, 0, 1, 0)}), "TRUE"},
        {call("OR", {n(0), b(false)}), "FALSE"},
        {call("AND", {b(true), missing()}), "FALSE"},  // an argument left out is FALSE to both
        {call("OR", {b(true), missing()}), "TRUE"},
        {call("NOT", {cell(0, 8, 8)}), "TRUE"},
        {call("TRUE", {}), "TRUE"},
        {call("FALSE", {}), "FALSE"},
        // Arithmetic on any number, shown at 15 digits.
        {op(Op::Multiply, op(Op::Subtract, n(1), n(0.9)), n(10)), "1"},
        {op(Op::Multiply, n(0.1), n(3)), "0.3"},
        {op(Op::Divide, n(1), n(3)), "0.333333333333333"},
        {op(Op::Power, n(2), n(10)), "1024"},
        {unary(UnaryOperator::Percent, n(50)), "0.5"},
        {unary(UnaryOperator::Minus, cell(0, 8, 8)), "0"},
        {op(Op::Divide, n(1), n(0)), "#DIV/0!"},
        {op(Op::Add, error(ErrorValue::NotAvailable), op(Op::Divide, n(1), n(0))), "#N/A"},
        {op(Op::Add, cell(0, 3, 0), n(1)), "2"},
        {call("ROUND", {n(2.675), n(2)}), "2.68"},
        {call("ROUND", {n(-2.5), n(0)}), "-3"},
        {call("ROUND", {n(1250), n(-2)}), "1300"},
        {call("ROUND", {n(0.4), n(0)}), "0"},
        {call("INT", {n(-2.5)}), "-3"},
        {call("INT", {n(0.999999999999999)}), "0"},
        {call("MOD", {n(-7), n(3)}), "2"},
        {call("MOD", {n(7.5), n(2)}), "1.5"},
        {call("MOD", {n(-0.1), n(3)}), "2.9"},  // rounded, but not onto a whole number
        {call("ROUND", {n(0.5), n(16)}), "0.5"},
        {op(Op::Concatenate, s("P"), n(-617283945061716.4)), "P-617283945061716"},
        {call("MOD", {n(7), n(0)}), "#DIV/0!"},
        {call("ABS", {n(-2)}), "2"},
        {call("SIGN", {n(-0.5)}), "-1"},
        {call("SIGN", {n(0)}), "0"},
        {call("FLOOR", {n(7), n(2)}), "6"},
        {call("FLOOR", {n(-7), n(-2)}), "-6"},
        {call("FLOOR", {n(0.5), n(1)}), "0"},
        {call("CEILING", {n(7), n(2)}), "8"},
        {call("CEILING", {n(0.25), n(0.1)}), "0.3"},
        {call("SUM", {area(0, 0, 0, 2, 0), n(3)}), "5.5"},
        {call("SUM", {}), "0"},
        {call("COUNTIF", {area(0, 0, 0, 2, 0), s("k1")}), "1"},
        {call("COUNTIF", {area(0, 0, 0, 2, 0), n(2)}), "1"},
        {call("COUNTIF", {area(0, 0, 0, 2, 0), s("2")}), "1"},
        // Criteria with a comparison or wildcards, over Modes!A1:C3, whose C2 is empty.
        {call("COUNTIF", {table, s("K*")}), "3"},
        {call("COUNTIF", {table, s("k?")}), "2"},
        {call("COUNTIF", {table, s("<>K*")}), "6"},
        {call("COUNTIF", {table, s("*A*B")}), "1"},  // a "*" that must give back characters
        {call("COUNTIF", {table, s("P*D")}), "1"},
        {call("COUNTIF", {table, s(">1")}), "2"},
        {call("COUNTIF", {table, s(">=2")}), "2"},
        {call("COUNTIF", {table, s("=3")}), "1"},
        {call("COUNTIF", {table, s("<>2")}), "8"},
        {call("COUNTIF", {table, s("<>0.3")}), "9"},
        {call("COUNTIF", {table, s("")}), "1"},
        {call("COUNTIF", {table, s("=")}), "1"},
        {call("COUNTIF", {table, s("<>")}), "8"},
        {call("COUNTIF", {modes(0, 0, 2, 0), s("<K2")}), "1"},
        {call("COUNTIF", {modes(0, 0, 2, 0), s(">k")}), "3"},
        {call("N", {s("x")}), "0"},
        {call("N", {b(true)}), "1"},
        {call("T", {n(2)}), ""},
        // Lookups over another sheet, exact and sorted.
        {call("VLOOKUP", {s("pad"), table, n(3), b(false)}), "PAD_B"},
        {call("VLOOKUP", {key, table, n(2), n(0)}), "2"},
        {call("VLOOKUP", {s("K9"), table, n(2), n(0)}), "#N/A"},
        {call("VLOOKUP", {s("K1"), table, n(4), n(0)}), "#REF!"},
        {call("VLOOKUP", {s("K1"), table, n(0), n(0)}), "#VALUE!"},
        {call("VLOOKUP", {n(20), modes(0, 4, 9, 5), n(2)}), "b"},
        {call("VLOOKUP", {n(30), modes(0, 4, 2, 5), n(2), n(1)}), "c"},
        {call("VLOOKUP", {n(-1), modes(0, 4, 2, 5), n(2), b(true)}), "#N/A"},
        {call("HLOOKUP", {s("sel"), modes(0, 7, 1, 9), n(2), n(0)}), "0"},
        {call("VLOOKUP", {s("K*"), table, n(2), n(0)}), "2"},
        {call("VLOOKUP", {s("?ad"), table, n(3), n(0)}), "PAD_B"},
        {call("VLOOKUP", {s("K~*"), table, n(3), n(0)}), "#N/A"},
        {call("MATCH", {s("*2"), modes(0, 0, 2, 0), n(0)}), "2"},
        {call("HLOOKUP", {s("S*"), modes(0, 7, 1, 9), n(2), n(0)}), "0"},
        {call("MATCH", {s("PAD"), modes(0, 0, 2, 0), n(0)}), "3"},
        {call("MATCH", {n(16), modes(0, 4, 2, 4)}), "2"},
        {call("MATCH", {s("Dir"), modes(0, 7, 0, 9), n(0)}), "3"},
        {call("MATCH", {s("K1"), table, n(0)}), "#N/A"},
        {call("INDEX", {table, n(3), n(3)}), "PAD_B"},
        {call("INDEX", {modes(0, 1, 2, 1), n(2)}), "1"},
        {call("INDEX", {modes(1, 7, 1, 9), n(3)}), "1"},
        {call("INDEX", {table, n(4), n(1)}), "#REF!"},
        {call("INDEX", {table, call("MATCH", {s("K2"), modes(0, 0, 2, 0), n(0)}), n(2)}), "1"},
        {cell(7, 0, 0), "#REF!"},
        // A text of digits alone is a number to both, such as a pin's number cut from its name.
        {op(Op::Multiply, call("MID", {s("GPIO12"), n(5), n(2)}), n(2)), "24"},
        {op(Op::Add, s("-007"), n(1)), "-6"},
        // Errors tested, as a lookup that may find nothing is.
        {call("ISNA", {call("MATCH", {s("K1"), table, n(0)})}), "TRUE"},
        {call("ISNA", {op(Op::Divide, n(1), n(0))}), "FALSE"},
        {call("ISERROR", {op(Op::Divide, n(1), n(0))}), "TRUE"},
        {call("ISERROR", {cell(0, 0, 0)}), "FALSE"},
        {call("ISERR", {call("MATCH", {s("K1"), table, n(0)})}), "FALSE"},
        {call("ISERR", {op(Op::Divide, n(1), n(0))}), "TRUE"},
        {call("IF",
              {call("ISNA", {call("MATCH", {s("K9"), modes(0, 0, 2, 0), n(0)})}), n(0), n(1)}),
         "0"},
        {call("IFERROR", {op(Op::Divide, n(1), n(0)), s("none")}), "none"},
        {call("IFERROR", {cell(0, 2, 0), n(0)}), "K1"},
        {call("IFERROR", {call("VLOOKUP", {s("K9"), table, n(2), n(0)}), s("-")}), "-"},
        {call("IFERROR", {error(ErrorValue::NotAvailable), op(Op::Divide, n(1), n(0))}), "#DIV/0!"},
        // The formula's own cell, J10, and the cells of a reference.
        {call("ROW", {}), "10"},
        {call("COLUMN", {}), "10"},
        {call("ROW", {cell(1, 6, 2)}), "7"},
        {call("COLUMN", {cell(1, 6, 27)}), "28"},
        {call("ROW", {modes(2, 0, 2, 5)}), "3"},
        {call("COLUMN", {modes(0, 4, 9, 4)}), "5"},
        {op(Op::Concatenate, s("GPIO"), op(Op::Subtract, call("ROW", {}), n(2))), "GPIO8"},
        // The largest and smallest number; texts and empty cells of a reference do not count.
        {call("MAX", {area(0, 0, 0, 2, 0), n(-1)}), "2"},
        {call("MIN", {area(0, 0, 0, 2, 0), n(1)}), "0.5"},
        {call("MAX", {modes(0, 0, 2, 0)}), "0"},
        {call("MIN", {n(3), n(-2.5)}), "-2.5"},
        {call("MAX", {cell(0, 8, 8), n(-1)}), "-1"},
        {call("MAX", {cell(0, 4, 0), n(-1)}), "-1"},
        {call("MIN", {n(1), error(ErrorValue::NotAvailable)}), "#N/A"},
        // Criteria that both programs read as numbers, over Modes!E1:E3 (0, 15 and 30).
        {call("COUNTIF", {modes(0, 4, 2, 4), s("+15")}), "1"},
        {call("COUNTIF", {modes(0, 4, 2, 4), s(">+15")}), "1"},
        {call("COUNTIF", {modes(0, 4, 2, 4), s("<>+15")}), "2"},
        {call("COUNTIF", {modes(0, 4, 2, 4), s("1500%")}), "1"},
        {call("COUNTIF", {modes(0, 4, 2, 4), s("<=3000%")}), "3"},
        {call("COUNTIF", {modes(0, 4, 2, 4), s("1.5e1")}), "1"},
        // Numbers compared where a tolerance and 15 digits agree.
        {op(Op::Equal, op(Op::Add, n(1), n(1e-13)), n(1)), "FALSE"},
        {op(Op::Less, op(Op::Add, n(1), n(4e-14)), op(Op::Add, n(1), n(6e-14))), "TRUE"},
        {op(Op::Equal, op(Op::Multiply, op(Op::Subtract, n(1), n(0.9)), n(10)), n(1)), "TRUE"},
        {op(Op::GreaterOrEqual, op(Op::Add, n(0.1), n(0.2)), n(0.3)), "TRUE"},
        // Fractions where a whole number is wanted, which both cut.
        {call("VLOOKUP", {s("K1"), table, n(2.5), n(0)}), "2"},
        {call("INDEX", {table, n(1.5), n(2.9)}), "2"},
        {call("ROUND", {n(2.567), n(1.5)}), "2.6"},
        {call("ROUND", {n(0.25), n(16)}), "0.25"},
        // A lookup that finds an empty cell is 0 to a number and to a numeric column; LibreOffice
        // shows it as empty, so a name does not take it.
        {call("VLOOKUP", {s("K2"), table, n(3), n(0)}), "0, no name"},
        {call("IF", {b(true), call("VLOOKUP", {s("K2"), table, n(3), n(0)})}), "0, no name"},
        {op(Op::Add, call("VLOOKUP", {s("K2"), table, n(3), n(0)}), n(1)), "1"},
        {op(Op::Equal, call("VLOOKUP", {s("K2"), table, n(3), n(0)}), n(0)), "TRUE"},
        {call("T", {call("VLOOKUP", {s("K2"), table, n(3), n(0)})}), ""},
        // As a text it is empty to LibreOffice and Excel, as in VLOOKUP(...)&"", and 0 to
        // Gnumeric.
        {op(Op::Concatenate, call("VLOOKUP", {s("K2"), table, n(3), n(0)}), s("x")), "x"},
        {call("LEN", {call("VLOOKUP", {s("K2"), table, n(3), n(0)})}), "0"},
        {call("INDEX", {table, n(2), n(3)}), "0"},
    };
    for (size_t at = 0; at < std::size(cases); ++at)
        EXPECT_EQ(shown(cases[at].first), cases[at].second) << "case " << at;
}

// Texts are counted and cut by characters, not by the bytes of their UTF-8.
TEST_F(Evaluation, CountsAndCutsTextsByCharacters) {
    const std::pair<E, std::string> cases[] = {
        {call("LEN", {s("P\xC3\xAFn\xE2\x82\xAC")}), "4"},
        {call("LEN", {s("a\xFF"
                        "b")}),
         "3"},  // A byte that is no UTF-8 is one character.
        {call("MID", {s("P\xC3\xAFn\xE2\x82\xACx"), n(2), n(3)}), "\xC3\xAFn\xE2\x82\xAC"},
        {call("MID", {s("abc"), n(5), n(2)}), ""},
        {call("LEFT", {s("\xE2\x82\xAC"
                         "a")}),
         "\xE2\x82\xAC"},
        {call("LEFT", {s("ab"), n(5)}), "ab"},
        {call("RIGHT", {s("a\xC3\xA9"), n(1)}), "\xC3\xA9"},
        {call("RIGHT", {s("ab"), n(0)}), ""},
        {call("TRIM", {s("  \xC3\xA4   b ")}), "\xC3\xA4 b"},
        {call("UPPER", {s("gpio_12")}), "GPIO_12"},
        {call("LOWER", {s("LED_2")}), "led_2"},
    };
    for (size_t at = 0; at < std::size(cases); ++at)
        EXPECT_EQ(shown(cases[at].first), cases[at].second) << "case " << at;
}

// Where the programs differ, or where this system does not work a step out, nothing is worked out.
TEST_F(Evaluation, LeavesToTheProgramsWhereTheyDiffer) {
    const E table = modes(0, 0, 2, 2);
    const E refused[] = {
        call("IF", {s("x"), n(1), n(2)}),
        op(Op::Equal, s("\xC3\xA9"), s("\xC3\x89")),  // é and É
        op(Op::Less, s("a_b"), s("ab")),
        op(Op::Equal, b(true), n(1)),
        op(Op::Add, cell(0, 4, 0), n(1)),  // a text for a number
        op(Op::Add, s("0.5"), n(1)),  // a fraction, written as the language of the system has it
        op(Op::Add, s(" 1"), n(1)),
        op(Op::Add, s("1234567890123456"), n(1)),
        op(Op::Power, n(0), n(0)),
        op(Op::Subtract, op(Op::Add, n(0.1), n(0.2)), n(0.3)),  // all but cancels out
        op(Op::Concatenate, s("x"), b(true)),
        op(Op::Add, area(0, 0, 0, 1, 0), n(1)),
        area(0, 0, 0, 1, 0),
        op(Op::Concatenate, s("x"), cell(0, 6, 6)),  // a formula that gives an empty cell
        call("AND", {s("x")}),
        call("AND", {area(0, 2, 0, 2, 0)}),
        call("AND", {call("IF", {b(true), cell(0, 20, 20)})}),  // an empty cell passed on
        call("LEFT", {error(formula::ErrorValue::NotAvailable), n(-0.5)}),  // which error first
        call("ROUND", {n(3.7), op(Op::Multiply, op(Op::Subtract, n(1), n(0.9)), n(10))}),
        call("COUNTIF", {table, call("T", {n(3)})}),  // "" of a formula: matches nothing to one
        call("LEFT", {s("PQ"), missing()}),           // a count left out: 0, or 1
        call("MATCH",
             {error(formula::ErrorValue::NotAvailable), table, op(Op::Divide, n(1), n(0))}),
        call("INT", {op(Op::Multiply, op(Op::Subtract, n(1), n(0.9)), n(10))}),
        call("FLOOR", {n(-7), n(2)}),
        call("CEILING", {n(1), n(0)}),
        call("SUM", {area(0, 0, 0, 4, 0)}),  // TRUE in A4
        call("SUM", {s("3")}),
        call("COUNTIF", {modes(0, 4, 2, 4), s("1*")}),  // one program matches the digits
        call("COUNTIF", {table, s("*")}),
        call("COUNTIF", {table, s("K~1")}),
        call("COUNTIF", {table, s("<K*")}),
        call("COUNTIF", {table, s("<")}),
        call("COUNTIF", {table, s("=nan")}),
        call("COUNTIF", {table, s("< 1")}),
        call("COUNTIF", {modes(0, 1, 2, 1), s("TRUE")}),  // one program counts the 1
        call("ROUND", {n(0.49999999999999994), n(0)}),    // shown as 0.5, held below it
        call("MOD", {error(formula::ErrorValue::NotAvailable), n(0)}),
        call("MATCH", {op(Op::Divide, n(1), n(0)), modes(0, 4, 2, 4), n(1)}),
        // One program gives the error that is looked up, the other #N/A, also exactly.
        call("MATCH", {op(Op::Divide, n(1), n(0)), modes(0, 4, 2, 4), n(0)}),
        call("VLOOKUP", {op(Op::Divide, n(1), n(0)), table, n(2), n(0)}),
        // #N/A, which each program checks in its own order against the other arguments: a column
        // beyond the table gives #REF! in one, #N/A in the other.
        call("HLOOKUP", {error(formula::ErrorValue::NotAvailable), table, n(99)}),
        call("VLOOKUP", {error(formula::ErrorValue::NotAvailable), table, n(2), b(false)}),
        call("MATCH", {error(formula::ErrorValue::NotAvailable), table}),
        // Every quotient near 2E+16 is whole, though not in the more digits of one program.
        call("CEILING", {n(100), n(4.9E-15)}),
        call("LEFT", {s("P"), cell(0, 20, 20)}),  // an empty cell: 0, or a count left out
        call("ISERR", {call("T", {error(formula::ErrorValue::NotAvailable)})}),
        call("MATCH", {n(-2.5), modes(0, 4, 2, 4), missing()}),  // the type left out
        // 0.707106781186547|48: one program, a bit higher, writes ...548.
        op(Op::Concatenate, s("x"), n(0.70710678118654746)),
        op(Op::Less, s(""), n(1)),  // one program takes the empty text for an empty cell
        call("COUNTIF", {modes(0, 0, 2, 0), s("<K_1")}),
        call("COUNTIF", {area(0, 0, 0, 4, 0), n(1)}),   // TRUE in A4
        call("VLOOKUP", {s("K*"), table, n(2), n(1)}),  // sorted
        call("MATCH", {s("1*"), modes(0, 4, 2, 4), n(0)}),
        call("MATCH", {s("~K"), modes(0, 0, 2, 0), n(0)}),
        call("VLOOKUP", {s("K1"), table, n(2), missing()}),
        call("VLOOKUP", {n(2), modes(0, 1, 2, 2), n(2), n(1)}),  // not sorted
        call("VLOOKUP", {n(20), table, n(2)}),                   // texts
        call("MATCH", {n(16), modes(0, 4, 2, 4), n(-1)}),
        call("INDEX", {table, n(2)}),
        call("INDEX", {table, n(0), n(1)}),
        call("NOW", {}),
        call("RAND", {}),
        call("OFFSET", {cell(0, 0, 0), n(1), n(1)}),
        call("INDIRECT", {s("A1")}),
        call("SIN", {n(0)}),
        call("MID", {s("abc"), n(1)}),  // too few arguments
        call("ISNA", {area(0, 0, 0, 1, 0)}),
        // A type of MATCH that is no whole number: one program goes by its sign, the other cuts it.
        call("MATCH", {n(16), modes(0, 4, 2, 4), n(0.5)}),
        call("MATCH", {n(16), modes(0, 4, 2, 4), n(-0.5)}),
        call("MATCH", {n(15), modes(0, 4, 2, 4), s("0")}),
        // An area where one value is wanted: LibreOffice takes the cell of the formula's row or
        // column, a newer Excel spills the area.
        call("T", {modes(0, 0, 2, 0)}),
        call("N", {modes(0, 1, 2, 1)}),
        call("IFERROR", {area(0, 0, 0, 1, 0), n(1)}),
        call("ROW", {area(0, 0, 0, 1, 0)}),
        call("COLUMN", {modes(0, 0, 0, 2)}),
        call("ROW", {n(1)}),
        // ROUND to more digits than a sheet shows, and numbers all but equal, which one program
        // compares with a tolerance, another at 15 digits and a third exactly.
        call("ROUND", {op(Op::Divide, n(1), n(3)), n(16)}),
        call("ROUND", {n(123456789012345), n(17)}),  // one program scales by 1E17 and back
        // A remainder rounded onto a whole number, a key that is an error looked up otherwise
        // than exactly, and a number halfway between two of 15 digits made a text.
        call("MOD", {n(0.9999999999999999), n(-2)}),
        call("HLOOKUP", {op(Op::Divide, n(1), n(0)), modes(0, 0, 0, 2), n(1), n(0.5)}),
        call("HLOOKUP", {op(Op::Divide, n(1), n(0)), modes(0, 0, 0, 2), n(1), n(1)}),
        call("VLOOKUP", {op(Op::Divide, n(1), n(0)), table, n(1)}),
        op(Op::Concatenate, s("P"), n(-617283945061716.5)),
        op(Op::Equal, op(Op::Add, n(1), n(4.9e-15)), n(1)),
        op(Op::Equal, op(Op::Add, n(1), n(4.49e-14)), op(Op::Add, n(1), n(4.51e-14))),
        op(Op::Less, op(Op::Add, n(1), n(4.49e-14)), op(Op::Add, n(1), n(4.51e-14))),
        op(Op::Equal, op(Op::Add, n(1), n(3e-15)), n(1)),
        op(Op::Equal, n(1e15), n(1e15 + 1)),
        call("COUNTIF", {modes(0, 4, 2, 4), n(15.000000000000002)}),
        call("VLOOKUP", {n(15.000000000000002), modes(0, 4, 2, 5), n(2), n(0)}),
        // Criteria that the programs read by the language of the system.
        call("COUNTIF", {table, s("$10")}),
        call("COUNTIF", {table, s(">1,000")}),
        // MAX and MIN of what the programs take in different ways.
        call("MIN", {b(true), n(5)}),
        call("MAX", {s("7"), n(1)}),
        call("MAX", {area(0, 0, 0, 4, 0)}),  // TRUE in A4
        call("MAX", {n(-1), missing()}),
        call("MAX", {}),
        call("IFERROR", {cell(0, 8, 8), n(1)}),
        call("IFERROR", {op(Op::Divide, n(1), n(0)), missing()}),
        // An index of CHOOSE that is no number, and a boolean where a number is wanted.
        call("CHOOSE", {s("2"), n(1), n(2)}),
        call("CHOOSE", {b(true), n(1), n(2)}),
        // The empty cell that a lookup finds, compared with a text, or that a plus passes on, taken
        // for a text.
        op(Op::Equal, call("VLOOKUP", {s("K2"), table, n(3), n(0)}), s("")),
        call("UPPER", {unary(formula::UnaryOperator::Plus, cell(0, 8, 8))}),
        // An empty cell that CHOOSE gives, taken for a text; a range of a lookup that is a
        // fraction; a whole column of INDEX where one value is wanted.
        call("TRIM", {call("CHOOSE", {n(1), cell(0, 8, 8)})}),
        call("HLOOKUP", {s("Sel"), modes(0, 7, 1, 9), n(2), n(0.5)}),
        call("INDEX", {table, n(0), n(2)}),
        // A number below LibreOffice's tolerance beside the other, which it drops from a sum, and
        // INT of a number within a few bits of a whole one, which it takes for that.
        op(Op::Subtract, n(10), n(6e-15)),
        call("INT", {n(9.999999999999995)}),
        call("INT", {n(0.9999999999999995)}),
        call("MOD", {n(2.9999999999999996), n(1)}),
        // MOD where the exact remainder and x - y * INT(x / y) differ, or x is lost beside y;
        // powers of a negative number by a huge exponent, and powers too small for a sheet.
        call("MOD", {n(1), n(0.2)}),
        call("MOD", {n(-0.000001), n(123456789012345)}),
        op(Op::Power, n(-1), n(1e15)),
        op(Op::Power, n(4.9e-15), n(1e15)),
        op(Op::Power, n(0.5), n(1074)),
        // An error value written in an .xls formula, which LibreOffice reads only for #N/A.
        call("ISNA", {error(formula::ErrorValue::DivisionByZero)}),
        op(Op::Add, n(1), error(formula::ErrorValue::Value)),
        E{formula::Unknown{"the name Pins"}, {}},
        E{formula::Call{9999}, {}},
    };
    for (size_t at = 0; at < std::size(refused); ++at)
        EXPECT_EQ(shown(refused[at]), std::nullopt) << "case " << at;
}

// LibreOffice writes a formula with an error value into an .xls file as #N/A alone, with the result
// that it saved: that says nothing of the book's other saved results.
TEST_F(Evaluation, AnErrorValueWrittenInAFormulaLeavesTheOtherSavedResults) {
    formula::Workbook saved{.sheets = std::vector<formula::Sheet>(1)};
    saved.sheets[0].formulas[{0, 0}] = {error(formula::ErrorValue::NotAvailable), 5.0};
    saved.sheets[0].formulas[{0, 1}] = {call("SIN", {n(1)}), 0.84};
    formula::resolveFormulas(saved);
    EXPECT_EQ(saved.sheets[0].cells.text(0, 0), std::nullopt);
    EXPECT_EQ(saved.sheets[0].cells.text(0, 1), "0.84");
}

// A formula that is worked out takes the worked-out value where the programs recalculate the book;
// one that is not takes its saved result, unless that may be a stand-in. Where a saved result is
// not what its formula gives, no saved result of the book is taken. Elsewhere the saved results
// stand, and only a formula without one is worked out.
TEST_F(Evaluation, TakesSavedResultsOnlyWhereTheyMayBeReal) {
    using Kind = Worksheet::Error::Kind;
    const E two = op(Op::Add, n(1), n(1)), sine = call("SIN", {n(1)});
    const E name{formula::Unknown{"the name Pins"}, {}};
    const E joined = op(Op::Concatenate, s("T_"), s("4"));
    const E sign{formula::Call{26}, {name}};
    const E floorMath{formula::Unknown{"the function _xlfn.FLOOR.MATH", formula::Gives::Number},
                      {}};
    // Volatile functions, which the programs work out again on every open, in .xlsx files too:
    // their saved results and those of the cells that use them are stale.
    const E now = call("NOW", {});
    const E between{formula::Unknown{"the function RANDBETWEEN", formula::Gives::Number, true},
                    {n(1), n(9)}};
    const E usesFirst = op(Op::Add, cell(0, 0, 0), n(1));
    const E sumsFirst = call("SUM", {area(0, 0, 0, 0, 1)});
    const E notReached = call("IF", {b(false), now, n(5)});
    struct Case {
        bool recalculated;
        std::vector<std::pair<E, std::optional<Worksheet::Value>>> formulas;
        std::string shown;  // Each formula's cell, "?" where the import refuses.
        formula::FileFormat format = formula::FileFormat::Xls;
        bool marked = false;  // The file marks each formula to be worked out on open.
    };
    const Case cases[] = {
        {true, {{two, 0.0}, {sine, 0.84}}, "2|?"},
        {true, {{two, ""}, {joined, ""}}, "2|T_4"},
        {true, {{two, 2.0}, {sine, 0.84}}, "2|0.84"},
        {true, {{joined, 0.0}, {sine, 0.84}}, "T_4|0.84"},
        {true, {{name, 0.0}, {sign, 0.0}, {floorMath, 0.0}}, "?|0|0"},
        {true, {{name, 7.0}, {name, "N"}, {sign, ""}}, "7|N|?"},
        {true, {{sine, std::nullopt}}, "?"},
        // A saved error of a formula that is not worked out, such as Gnumeric's #VALUE! of
        // FLOOR.MATH(-7,2), where LibreOffice shows -8.
        {true, {{floorMath, Worksheet::Error{Kind::Shown, "#VALUE!"}}}, "?"},
        {true, {{now, 46000.0}, {usesFirst, 46001.0}, {notReached, 5.0}}, "?|?|5"},
        {false, {{now, 46000.0}, {usesFirst, 46001.0}, {sumsFirst, 46001.0}}, "?|?|?"},
        {false, {{between, 4.0}, {two, 3.0}, {notReached, 5.0}}, "?|3|5"},
        {false,
         {{two, 3.0}, {sine, 0.0}, {joined, std::nullopt}, {name, std::nullopt}},
         "3|0|T_4|?"},
        // A formula marked to be worked out on open, in an .xls file, and any formula of an .xlsx
        // file that asks for a full recalculation: a saved result is no real one.
        {true, {{two, 0.0}, {sign, 0.0}, {name, 7.0}, {sine, 0.84}}, "2|?|?|?", {}, true},
        {true, {{two, 2.0}, {sign, 0.0}, {sine, 0.84}}, "2|?|?", formula::FileFormat::Xlsx},
        {false, {{sign, 0.0}, {sine, 0.84}}, "0|0.84", formula::FileFormat::Xlsx},
    };
    for (const Case& test : cases) {
        formula::Workbook saved{.format = test.format,
                                .sheets = std::vector<formula::Sheet>(1),
                                .recalculatedOnOpen = test.recalculated};
        for (size_t at = 0; at < test.formulas.size(); ++at)
            saved.sheets[0].formulas[{0, static_cast<int>(at)}] = {
                test.formulas[at].first, test.formulas[at].second, test.marked};
        formula::resolveFormulas(saved);
        std::string shown;
        for (size_t at = 0; at < test.formulas.size(); ++at) {
            const Worksheet::Value* value = saved.sheets[0].cells.find(0, static_cast<int>(at));
            const auto* refused = std::get_if<Worksheet::Error>(value);
            EXPECT_TRUE(!refused || (refused->kind == Kind::Unsaved && !refused->cause.empty()));
            shown +=
                (at ? "|" : "") +
                (refused ? "?" : saved.sheets[0].cells.text(0, static_cast<int>(at)).value_or("#"));
        }
        EXPECT_EQ(shown, test.shown);
    }
}

// The cause says why the formula is not worked out and why its saved result is not taken, and
// ends with advice that fits the file.
TEST_F(Evaluation, SaysWhyItRefusesAFormula) {
    const E sine = call("SIN", {n(1)});
    const auto cause = [&](formula::FileFormat format, std::vector<std::pair<int, E>> formulas,
                           std::optional<Worksheet::Value> saved) {
        formula::Workbook refused{.format = format, .sheets = std::vector<formula::Sheet>(2)};
        refused.sheets[1].name = "Modes";
        for (auto& [sheet, expression] : formulas)
            refused.sheets[sheet].formulas[{0, 0}] = {std::move(expression), saved};
        formula::resolveFormulas(refused);
        return std::get<Worksheet::Error>(*refused.sheets[0].cells.find(0, 0)).cause;
    };
    using formula::FileFormat;
    EXPECT_EQ(cause(FileFormat::Xls, {{0, sine}}, std::nullopt),
              " holds a formula that the import cannot work out: it calls SIN, which the import "
              "does not work out; and its result was not saved in the file. Saving the workbook "
              "as .xlsx in a spreadsheet program keeps the results.");
    EXPECT_EQ(cause(FileFormat::Xlsx, {{0, call("TODAY", {})}}, std::nullopt),
              " holds a formula that the import cannot work out: it calls TODAY, which gives a "
              "new value whenever the sheet is recalculated; and its result was not saved in the "
              "file. Opening the workbook in a spreadsheet program and saving it there saves the "
              "results.");
    EXPECT_EQ(cause(FileFormat::Xls, {{0, cell(1, 0, 0)}, {1, call("NOW", {})}}, 0.0),
              " holds a formula that the import cannot work out: it uses Modes!A1, whose formula "
              "calls NOW, which gives a new value whenever the sheet is recalculated; and Excel "
              "and LibreOffice work it out again whenever they open the file, so the result saved "
              "in it is not what either shows. Replacing the formula by a value in a spreadsheet "
              "program gives the import one to take.");
    formula::Workbook marked{.sheets = std::vector<formula::Sheet>(1)};
    marked.sheets[0].formulas[{0, 0}] = {sine, 0.0, true};
    formula::resolveFormulas(marked);
    EXPECT_EQ(std::get<Worksheet::Error>(*marked.sheets[0].cells.find(0, 0)).cause,
              " holds a formula that the import cannot work out: it calls SIN, which the import "
              "does not work out; and the file marks it to be worked out when the workbook is "
              "opened, so the result saved in it stands in for the real one. Saving the workbook "
              "as .xlsx in a spreadsheet program keeps the results.");
    // The areas of SUMPRODUCT are arrays, which all the programs take alike.
    EXPECT_EQ(
        cause(FileFormat::Xls,
              {{0, call("SUMPRODUCT", {op(Op::Equal, modes(0, 0, 2, 0), s("K1"))})}}, std::nullopt),
        " holds a formula that the import cannot work out: it calls SUMPRODUCT, which the "
        "import does not work out; and its result was not saved in the file. Saving the "
        "workbook as .xlsx in a spreadsheet program keeps the results.");
    EXPECT_EQ(cause(FileFormat::Xls, {{0, E{formula::Unknown{"the name Pins"}, {}}}}, 0.0),
              " holds a formula that the import cannot work out: it uses the name Pins, which the "
              "import does not work out; and the file has 0 as its result, which may stand in for "
              "the real one: some programs save 0 for a formula that gives a text. Saving the "
              "workbook as .xlsx in a spreadsheet program keeps the results.");
    EXPECT_EQ(cause(FileFormat::Xls, {{0, cell(0, 0, 0)}}, std::nullopt),
              " holds a formula that the import cannot work out: it refers to its own cell, "
              "through other cells or not; and its result was not saved in the file. Saving the "
              "workbook as .xlsx in a spreadsheet program keeps the results.");
}

// A chain of cells is worked out in the order of its dependencies, however long, both ways round
// and through areas; one with a cycle is still refused.
TEST_F(Evaluation, WorksOutLongChainsOfCells) {
    constexpr int kLength = 10000;
    const std::pair<bool, int> cases[] = {{false, 0}, {true, 0}, {false, kLength / 2}};
    for (const auto& [upwards, cycleAt] : cases) {
        formula::Workbook chain{.sheets = std::vector<formula::Sheet>(1)};
        auto& formulas = chain.sheets[0].formulas;
        for (int step = 0; step < kLength; ++step) {
            const int row = upwards ? kLength - step : step + 1;
            const int before = upwards ? row + 1 : row - 1;
            E previous = step == 0  ? n(0)
                         : step % 2 ? call("SUM", {area(0, before, 0, before, 0)})
                                    : cell(0, before, 0);
            formulas[{row, 0}] = {op(Op::Add, std::move(previous), n(1)), std::nullopt};
        }
        const int last = upwards ? 1 : kLength;
        if (cycleAt)
            formulas[{1, 0}] = {op(Op::Add, cell(0, cycleAt, 0), n(1)), std::nullopt};
        formulas[{0, 1}] = {cell(0, last, 0), std::nullopt};
        formula::resolveFormulas(chain);
        if (cycleAt) {
            const auto* refused = std::get_if<Worksheet::Error>(chain.sheets[0].cells.find(0, 1));
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->kind, Worksheet::Error::Kind::Unsaved);
        } else {
            EXPECT_EQ(chain.sheets[0].cells.text(0, 1), std::to_string(kLength)) << upwards;
        }
    }
}

// Deep nesting, long chains of cells and wide lookups end within a budget of work.
TEST_F(Evaluation, EndsOnDeepAndCostlyFormulas) {
    E deep = n(1);
    for (int depth = 0; depth < 5000; ++depth)
        deep = unary(formula::UnaryOperator::Minus, std::move(deep));
    EXPECT_EQ(shown(deep), std::nullopt);

    formula::Workbook chain{.sheets = std::vector<formula::Sheet>(1)};
    for (int row = 0; row < 3000; ++row)
        chain.sheets[0].formulas[{row, 0}] = {
            row == 0 ? n(1) : op(Op::Add, cell(0, row - 1, 0), n(1)), std::nullopt};
    for (int row = 0; row < 3000; ++row)
        chain.sheets[0].formulas[{row, 1}] = {call("SUM", {area(0, 0, 0, 2999, 0)}), std::nullopt};
    formula::resolveFormulas(chain);
    EXPECT_EQ(chain.sheets[0].cells.text(50, 0), "51");
}

}  // namespace
}  // namespace vorpin::test
