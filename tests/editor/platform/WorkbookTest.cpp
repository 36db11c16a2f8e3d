/*
 * Reads the first worksheet of .xls and .xlsx files and compares its cells as text. Some inputs
 * are saved fixtures; others are built or altered in a temporary folder, to try other spellings of
 * the format and damaged files. The reader returns either a worksheet or nothing, so a bad file
 * must end in an empty result.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "editor/platform/Workbook.h"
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
    // chart before the first worksheet.
    std::optional<Worksheet> readRows(const std::string& rows) {
        const auto link = [](std::string id, std::string type, std::string target) {
            return "<Relationship Id='" + id + "' Type='x/" + type + "' Target='" + target + "'/>";
        };
        // The sheets are listed as c, b, a. c is a chart, so b is the first worksheet and leads to
        // pins.xml by a path from the root. Taking the sheet by number, file name or order of
        // links would give the empty sheet1.xml.
        const std::pair<const char*, std::string> parts[] = {
            {"_rels/.rels", "<R>" + link("1", "officeDocument", "book/main.xml") + "</R>"},
            {"book/main.xml",
             "<x:workbook><x:sheets><x:sheet sheetId='3' q:id='c'/><x:sheet sheetId='2' q:id='b'/>"
             "<x:sheet sheetId='1' q:id='a'/></x:sheets></x:workbook>"},
            {"book/_rels/main.xml.rels", "<R>" + link("a", "worksheet", "sheet1.xml") +
                                             link("b", "worksheet", "/pins.xml") +
                                             link("c", "chartsheet", "chart.xml") +
                                             link("d", "sharedStrings", "../t.xml") + "</R>"},
            {"book/sheet1.xml", "<worksheet><sheetData/></worksheet>"},
            {"t.xml", "<sst><si><t>SHARED</t><rPh><t>reading</t></rPh></si></sst>"},
            {"pins.xml", "<x:worksheet><x:sheetData>" + rows + "</x:sheetData></x:worksheet>"}};
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        // The buffers are not copied and are read only by zip_close(), so parts must live until
        // then.
        for (const auto& [name, xml] : parts)
            zip_file_add(archive, name, zip_source_buffer(archive, xml.data(), xml.size(), 0), 0);
        EXPECT_EQ(zip_close(archive), 0);
        return readFirstWorksheet(path);
    }

    const TempFolder folder;
    // Has no extension, so the format must be recognised by the content. It is built from folder,
    // which therefore has to be declared first.
    const std::string path = folder / "book";
};

TEST_F(Workbook, GivesTheSavedResultsOfFormulas) {
    for (const char* name : {"formulas.xls", "formulas.xlsx"}) {
        const auto sheet = readFirstWorksheet(fixture(name));
        ASSERT_TRUE(sheet) << name;
        EXPECT_EQ(rowText(*sheet, 1, 18), "GPIO0|2|1|0|1|0|1|0|0|1|0|0|0|SUM_PIN||Ω1|#||") << name;
        EXPECT_EQ(sheet->number(1, 14), 0) << name;
    }
}

TEST_F(Workbook, AnErrorPastedAsAValueStaysAnError) {
    // LibreOffice saves errors only as formulas, so the text record of N2 is made one of #N/A.
    std::string bytes = readFile(fixture("pins.xls"));
    // The pattern starts a record: type, length 10, row 1 and column 13 from zero, which is N2.
    // \12 and \15 are octal, and the size is given because of the zero bytes. The value follows 4
    // header bytes and 6 for row, column and format, hence offset 10.
    const size_t record = bytes.find(std::string("\xFD\0\12\0\1\0\15\0", 8));
    bytes.replace(record, 2, "\5\2").replace(record + 10, 2, "\x2A\1");
    EXPECT_EQ(rowText(readBytes(bytes).value(), 1, 16),
              "GPIO0|0|1|1|0|0|1|1|0|1|0|1|0|#||SPARE_PIN|");
}

TEST_F(Workbook, ReadsWhatOtherProgramsWrite) {
    // The third cell names D1, so column 2 stays empty. Its two runs join to "A_x005F_x0041_",
    // where _x005F_ is an escaped underscore; decoding once gives "A_x0041_", twice would give
    // "AA". A formula with an empty result reads as an error.
    const auto sheet = readRows(
        "<x:row><x:c t='s'><x:v>0</x:v></x:c><x:c t='inlineStr'><x:is><x:t> </x:t></x:is></x:c>"
        "<x:c r='D1' t='inlineStr'><x:is><x:r><x:t>A_x005F_</x:t></x:r><x:r><x:t>x0041_</x:t></x:r>"
        "</x:is></x:c><x:c t='b'><x:v>1</x:v></x:c><x:c><x:f>A1</x:f><x:v/></x:c></x:row>"
        "<x:row r='900'><x:c r='AF900'><x:v>2.5E1</x:v></x:c></x:row>");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(rowText(*sheet, 0, 6), "SHARED| ||A_x0041_|1|#|");
    EXPECT_EQ(sheet->number(899, 31), 25);
}

TEST_F(Workbook, RefusesWhatIsNoWorkbook) {
    // In order: an index past the only shared string, text where a number belongs, row 0, a column
    // far too large, a reference with no column, and an unclosed element.
    for (const char* rows :
         {"<row><c t='s'><v>1</v></c></row>", "<row><c><v>one</v></c></row>", "<row r='0'/>",
          "<row><c r='ZZZZZZZZZ1'/></row>", "<row><c r='1'/></row>", "<row>"}) {
        EXPECT_FALSE(readRows(rows)) << rows;
    }
    EXPECT_FALSE(readBytes(""));
    EXPECT_FALSE(readBytes("Pin,Mode\nGPIO0,1\n"));
    EXPECT_FALSE(readFirstWorksheet(folder / "missing.xls"));
    EXPECT_FALSE(readFirstWorksheet(folder.path()));
}

TEST_F(Workbook, RefusesLengthsThatNoXlsFileCanHave) {
    const std::string good = readFile(fixture("pins.xls"));
    // A record header of 4 bytes and the first row of 4 come before the row count, hence 8. In a
    // directory entry the name takes 64 bytes and its length follows.
    const size_t rowCount = good.rfind(std::string("\0\2\16\0", 4)) + 8;
    const size_t nameLength = good.rfind(std::string("R\0o\0o\0t", 7)) + 64;
    // Numbers are stored with the low byte first, so these bytes raise the two lengths to at least
    // 0xFF0000 and 0xFF00.
    for (const size_t highByte : {rowCount + 2, nameLength + 1}) {
        std::string bytes = good;
        bytes.at(highByte) = '\xFF';
        EXPECT_FALSE(readBytes(bytes)) << highByte;
    }
}

// Some bytes of a file mean nothing, so damage may go unnoticed, but it must not change a value.
// Only .xlsx has checksums; a changed byte of an .xls file can be another valid workbook.
TEST_F(Workbook, SurvivesDamageAnywhere) {
    for (const std::string name : {"pins.xls", "pins.xlsx"}) {
        const std::string good = readFile(fixture(name));
        const std::string expected = rowText(readBytes(good).value(), 2, 16);
        for (size_t at = 0; at < good.size(); at += 97) {
            const auto cut = readBytes(good.substr(0, at));
            ASSERT_TRUE(!cut || rowText(*cut, 2, 16) == expected) << name << " cut at " << at;

            // Inverts one byte. For the .xls file this only asks that reading comes to an end,
            // with or without a sheet.
            std::string bytes = good;
            bytes[at] = static_cast<char>(~bytes[at]);
            const auto changed = readBytes(bytes);
            ASSERT_TRUE(!changed || name == "pins.xls" || rowText(*changed, 2, 16) == expected)
                << at;
        }
    }
}

}  // namespace
}  // namespace vorpin::test
