// An .xlsx file is a zip archive of XML parts, which find each other through relationships.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <pugixml.hpp>
#include <zip.h>

#include "editor/workbook/Formula.h"
#include "editor/workbook/Readers.h"
#include "editor/workbook/XlsxPackage.h"

namespace vorpin {
namespace {

using xlsx::attribute;
using xlsx::child;
using xlsx::children;
using xlsx::Node;
using xlsx::Package;
using xlsx::Path;

constexpr int kMaxRows = 1 << 20;
constexpr int kMaxColumns = 1 << 14;

// Cells -------------------------------------------------------------------------------------------

// "_x005F_" stands for the character of that code.
std::string unescape(std::string text) {
    constexpr size_t kLength = 7;
    for (size_t at = text.find("_x"); at != std::string::npos; at = text.find("_x", at + 1)) {
        if (at + kLength > text.size() || text[at + kLength - 1] != '_')
            continue;
        const char* const end = &text[at + kLength - 1];
        unsigned code = 0;
        if (std::from_chars(&text[at + 2], end, code, 16).ptr == end && code > 0 && code < 0x80)
            text.replace(at, kLength, 1, static_cast<char>(code));
    }
    return text;
}

// A plain text, or the runs of a formatted one.
std::string richText(Node item) {
    std::string text = child(item, "t").child_value();
    for (const Node run : children(item, "r"))
        text += child(run, "t").child_value();
    return unescape(std::move(text));
}

// Dates ---------------------------------------------------------------------------------------

// The days since 1970-01-01 of a day of the Gregorian calendar.
int64_t daysSince1970(int64_t year, int64_t month, int64_t day) {
    constexpr int64_t kDaysOf400Years = 146097, kMarchToFebruary = 153, kEraShift = 719468;
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (kMarchToFebruary * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysOf400Years + dayOfEra - kEraShift;
}

// Reads the fields of a date or time from the front of a text, one after the other. Once one is
// not there, each is 0 and the text is refused.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : m_text(text) {}

    bool isSound() const { return m_sound; }
    std::string_view rest() const { return m_text; }

    // A number of exactly this many digits, after the mark if one is given.
    int take(size_t digits, char mark = 0) {
        if (mark && !m_text.starts_with(mark))
            m_sound = false;
        const std::string_view field = m_sound ? m_text.substr(mark ? 1 : 0) : std::string_view();
        const std::string_view number = field.substr(0, digits);
        if (number.size() < digits ||
            !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            m_sound = false;
        m_text = m_sound ? field.substr(digits) : std::string_view();
        int value = 0;
        std::from_chars(number.data(), number.data() + number.size(), value);
        return m_sound ? value : 0;
    }

private:
    std::string_view m_text;
    bool m_sound = true;
};

// An ISO date with an optional time, as a date cell has it: 2024-03-01 or 2024-03-01T12:30:00.5.
struct DateTime {
    int64_t days = 0;  // Since 1970-01-01.
    double seconds = 0;
};

std::optional<DateTime> parseDateTime(std::string_view text) {
    constexpr int kMonths = 12, kHours = 24, kMinutes = 60;
    FieldReader fields(text);
    const int year = fields.take(4), month = fields.take(2, '-'), day = fields.take(2, '-');
    // A day past the month's end would be the next month's.
    const bool isDay = month >= 1 && month <= kMonths && day >= 1 &&
                       daysSince1970(year, month, 1) + day <=
                           daysSince1970(year + month / kMonths, month % kMonths + 1, 1);
    if (!fields.isSound() || !isDay)
        return std::nullopt;
    const int64_t days = daysSince1970(year, month, day);
    if (fields.rest().empty())
        return DateTime{days, 0};
    const int hour = fields.take(2, 'T'), minute = fields.take(2, ':'),
              second = fields.take(2, ':');
    // Any digits of a second after a point.
    const std::string_view fraction = fields.rest();
    const bool isFraction =
        fraction.empty() || (fraction.size() > 1 && fraction[0] == '.' &&
                             std::all_of(fraction.begin() + 1, fraction.end(),
                                         [](char c) { return c >= '0' && c <= '9'; }));
    if (!fields.isSound() || hour >= kHours || minute >= kMinutes || second >= kMinutes ||
        !isFraction)
        return std::nullopt;
    const double part = fraction.empty() ? 0 : parseNumber("0" + std::string(fraction)).value_or(0);
    return DateTime{days, (hour * kMinutes + minute) * kMinutes + second + part};
}

// The serial number of the date of a cell of type "d", as both programs count it: days since the
// workbook's day 0, and the time as a fraction of a day. They count it alike only from 1900-03-01,
// or in a workbook that counts from 1904, from 1904-01-01: the one has a 29 February 1900 that
// the other has not, and neither has a date before the first day of its count. A date that they do
// not count alike is an error that says so.
Worksheet::Value dateValue(std::string_view text, bool since1904) {
    constexpr double kSecondsOfDay = 86400;
    const auto date = parseDateTime(text);
    const int64_t first = since1904 ? daysSince1970(1904, 1, 1) : daysSince1970(1900, 3, 1);
    const int64_t dayZero = since1904 ? first : daysSince1970(1899, 12, 30);
    const std::string shown(text);
    if (!date)
        return Worksheet::Error{Worksheet::Error::Kind::Date, shown,
                                " holds \"" + shown +
                                    "\" as a date, in a form that the import "
                                    "does not read."};
    if (date->days < first)
        return Worksheet::Error{
            Worksheet::Error::Kind::Date, shown,
            " holds the date " + shown +
                ", which spreadsheet programs do not count as the same number."};
    return static_cast<double>(date->days - dayZero) + date->seconds / kSecondsOfDay;
}

// Cells -----------------------------------------------------------------------------------------

using SharedTexts = std::vector<Text>;  // Each stored once, however many cells hold it.

// What the cells of a worksheet need of the workbook.
struct BookParts {
    SharedTexts sharedTexts;
    // How each cell format shows a number, by the format's number. Empty when the workbook has
    // no styles, so that every cell shows it in the digits of the general format.
    std::vector<GeneralForm> cellFormats;
    bool since1904 = false;  // Whether dates count from 1904-01-01, not from 1899-12-30.
};

// Whether a cell holds nothing: no value, no text of its own and no formula, as a cell that has
// only a format. Both programs read it as an empty cell, not as an empty text.
bool isEmptyCell(Node cell) {
    if (child(cell, "f"))
        return false;
    if (attribute(cell, "t") == "inlineStr")
        return !child(cell, "is");
    return child(cell, "v").child_value()[0] == '\0';
}

// Whether a formula's saved text begins or ends with a blank of XML: LibreOffice reads " abc " of
// its own files as "abc", others as it stands.
bool hasOuterBlank(Node cell) {
    const std::string_view text = child(cell, "v").child_value();
    constexpr std::string_view kBlanks = " \t\r\n";
    return attribute(cell, "t") == "str" && !text.empty() &&
           (kBlanks.find(text.front()) != std::string_view::npos ||
            kBlanks.find(text.back()) != std::string_view::npos);
}

// Nothing when the cell is damaged.
std::optional<Worksheet::Value> cellValue(Node cell, const BookParts& book) {
    const std::string_view type = attribute(cell, "t");
    const Node value = child(cell, "v");
    const std::string_view text = value.child_value();
    if (type == "inlineStr")
        return richText(child(cell, "is"));
    if (value && type == "str")
        return unescape(std::string(text));
    if (value && type == "d")
        return dateValue(text, book.since1904);
    if (type == "e")
        return Worksheet::Error{Worksheet::Error::Kind::Shown, std::string(text)};
    if (text.empty() && child(cell, "f"))
        return Worksheet::Error{Worksheet::Error::Kind::Unsaved, ""};
    if (text.empty())
        return "";
    if (type == "b" && (text == "0" || text == "1"))
        return Worksheet::Boolean{text == "1"};
    const auto number = parseNumber(text);
    if (!number)
        return std::nullopt;
    // LibreOffice saves the number of a formula that it shows as FALSE, such as -0 of =-ISNA(1),
    // so; it reads it as FALSE, Gnumeric as TRUE.
    if (type == "b") {
        constexpr size_t kShown = 40;  // A number's text may be as long as the part.
        const std::string shown =
            text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
        return Worksheet::Error{Worksheet::Error::Kind::Unreadable, "",
                                " holds TRUE or FALSE saved as " + shown +
                                    ", which spreadsheet programs read in different ways."};
    }
    if (type != "s")
        return number;
    if (*number >= 0 && *number < static_cast<double>(book.sharedTexts.size()))
        return book.sharedTexts[static_cast<size_t>(*number)];
    return std::nullopt;
}

// The column of a reference such as "AB12", from 1.
int columnOf(std::string_view reference) {
    int column = 0;
    for (const char letter : reference) {
        if (letter < 'A' || letter > 'Z' || column > kMaxColumns)
            break;
        column = column * 26 + (letter - 'A' + 1);
    }
    return column;
}

// Whether the number of a cell shows in a format of its own, not in the digits of the general
// format; a date always does. A formula's number is not known yet: it may be worked out anew.
bool isFormatted(Node cell, std::optional<double> number, const BookParts& book) {
    const auto format = cell.attribute("s").as_ullong(0);
    if (attribute(cell, "t") == "d")
        return true;
    return !book.cellFormats.empty() &&
           (format >= book.cellFormats.size() || !showsAsGeneral(book.cellFormats[format], number));
}

using Place = std::pair<int, int>;

// Reads the formulas of the workbook's sheets into expressions. The cells of a shared formula
// have the text of the first, whose references they move by their distance from it, so that it is
// read for each cell; all are read up to a budget of characters in proportion to the file's size.
class FormulaReader {
public:
    FormulaReader(std::span<const std::string> sheetNames, size_t fileSize)
        : m_sheetNames(sheetNames), m_budget(2 * fileSize + (1 << 20)) {}

    // Each sheet's shared formulas are its own.
    void startSheet(int sheet) {
        m_sheet = sheet;
        m_shared.clear();
    }

    // Nothing when the formula cannot be read.
    std::optional<formula::Expression> read(Node formula, Place place) {
        const std::string_view kind = attribute(formula, "t");
        std::string_view text = formula.child_value();
        xlsx::FormulaContext context{m_sheetNames, m_sheet};
        if (kind == "dataTable")
            return formula::Expression{formula::Unknown{"a data table"}, {}};
        if (kind == "shared") {
            const std::string index(attribute(formula, "si"));
            if (!text.empty())
                m_shared[index] = {std::string(text), place};
            const auto first = m_shared.find(index);
            if (first == m_shared.end())
                return std::nullopt;
            text = first->second.text;
            context.rowShift = place.first - first->second.place.first;
            context.columnShift = place.second - first->second.place.second;
        }
        if (text.size() > m_budget)
            return formula::Expression{
                formula::Unknown{"more formulas than the import reads of a workbook"}, {}};
        m_budget -= text.size();
        return xlsx::parseFormula(text, context);
    }

private:
    struct Shared {
        std::string text;
        Place place;
    };

    std::span<const std::string> m_sheetNames;
    size_t m_budget;
    int m_sheet = 0;
    std::map<std::string, Shared> m_shared;
};

// The cells and formulas of a worksheet. A row or cell without a reference follows the one before
// it. False when the sheet is damaged.
bool readSheet(Node sheetData, const BookParts& book, FormulaReader& formulas,
               formula::Sheet& sheet) {
    int row = 0;
    for (const Node rowNode : children(sheetData, "row")) {
        row = rowNode.attribute("r").as_int(row + 1);
        if (row < 1 || row > kMaxRows)
            return false;
        int column = 0;
        for (const Node cell : children(rowNode, "c")) {
            column = cell.attribute("r") ? columnOf(attribute(cell, "r")) : column + 1;
            if (column < 1 || column > kMaxColumns)
                return false;
            auto value = cellValue(cell, book);
            if (!value)
                return false;
            if (isEmptyCell(cell))
                continue;
            const Place place{row - 1, column - 1};
            const Node formula = child(cell, "f");
            const auto* number = std::get_if<double>(&*value);
            if ((formula || number) &&
                isFormatted(cell, formula || !number ? std::nullopt : std::optional(*number), book))
                sheet.cells.setFormatted(place.first, place.second);
            if (formula) {
                const auto* error = std::get_if<Worksheet::Error>(&*value);
                sheet.formulas[place] = {formulas.read(formula, place),
                                         error && error->kind == Worksheet::Error::Kind::Unsaved
                                             ? std::nullopt
                                             : std::optional(*value)};
                sheet.formulas[place].savedWithOuterBlank = hasOuterBlank(cell);
            }
            sheet.cells.set(place.first, place.second, std::move(*value));
        }
    }
    return true;
}

// The workbook ------------------------------------------------------------------------------------

// A sheet as the workbook lists it.
struct SheetEntry {
    std::string name;
    bool isChart = false;
    std::optional<Path> worksheet;  // Nothing for a chart sheet, or when the part is not there.
};

struct WorkbookPart {
    std::vector<SheetEntry> sheets;
    bool since1904 = false;
    // Whether the file asks the programs to work every formula out when they open it, as some
    // writers do that save no real results.
    bool fullCalculationOnLoad = false;
    // The calculation engine that worked the saved results out, which Excel writes; Excel works
    // out again the formulas of a file that names none, as LibreOffice's.
    bool namesEngine = false;
};

// Nothing when the part is damaged.
std::optional<WorkbookPart> readWorkbookPart(const Package& package, const Path& part) {
    pugi::xml_document document;
    if (!package.load(part, document))
        return std::nullopt;
    const Node workbook = document.document_element();
    WorkbookPart book;
    book.since1904 = child(workbook, "workbookPr").attribute("date1904").as_bool();
    book.fullCalculationOnLoad = child(workbook, "calcPr").attribute("fullCalcOnLoad").as_bool();
    book.namesEngine = !child(workbook, "calcPr").attribute("calcId").empty();
    for (const Node sheet : children(child(workbook, "sheets"), "sheet")) {
        const std::string_view id = attribute(sheet, "id");
        const bool isChart = package.related(part, "/chartsheet", id).has_value();
        book.sheets.push_back({unescape(std::string(attribute(sheet, "name"))), isChart,
                               isChart ? std::nullopt : package.related(part, "/worksheet", id)});
    }
    return book;
}

// Empty when they are damaged, so that every cell which needs one is.
SharedTexts readSharedTexts(const Package& package, const Path& workbookPart) {
    SharedTexts texts;
    pugi::xml_document table;
    const auto part = package.related(workbookPart, "/sharedStrings");
    if (part && package.load(*part, table)) {
        for (const Node item : children(table.document_element(), "si"))
            texts.push_back(richText(item));
    }
    return texts;
}

// Empty when the workbook has no styles.
std::vector<GeneralForm> readCellFormats(const Package& package, const Path& workbookPart) {
    std::vector<GeneralForm> forms;
    pugi::xml_document styles;
    const auto part = package.related(workbookPart, "/styles");
    if (!part || !package.load(*part, styles))
        return forms;
    // The general format and the text format "@" are built in.
    std::map<std::string, GeneralForm, std::less<>> byNumber{
        {"", GeneralForm::Always}, {"0", GeneralForm::Always}, {"49", GeneralForm::Always}};
    for (const Node format : children(child(styles.document_element(), "numFmts"), "numFmt"))
        byNumber[std::string(attribute(format, "numFmtId"))] =
            generalForm(attribute(format, "formatCode"));
    for (const Node format : children(child(styles.document_element(), "cellXfs"), "xf")) {
        const auto form = byNumber.find(attribute(format, "numFmtId"));
        forms.push_back(form == byNumber.end() ? GeneralForm::Never : form->second);
    }
    return forms;
}

// Every sheet of the workbook, in its order, each with a name: the cells of the first worksheet,
// and those of the sheets that its formulas refer to, through any chain of references; the others
// have none, nor have a chart sheet and one whose part is not there. Each part is read once; an
// entry whose part another has read shares its cells. Nothing when a sheet is damaged.
std::optional<formula::Workbook> readBook(const Package& package, const Path& workbookPart,
                                          const WorkbookPart& workbook, size_t fileSize,
                                          int firstSheet) {
    formula::Workbook book{.format = formula::FileFormat::Xlsx,
                           .recalculatedOnOpen = workbook.fullCalculationOnLoad,
                           .recalculatedByExcel = !workbook.namesEngine};
    std::vector<std::string> names;
    for (const SheetEntry& entry : workbook.sheets)
        names.push_back(entry.name);
    book.sheets.resize(names.size());
    for (size_t index = 0; index < names.size(); ++index)
        book.sheets[index].name = names[index];
    const BookParts parts{readSharedTexts(package, workbookPart),
                          readCellFormats(package, workbookPart), workbook.since1904};
    FormulaReader formulas(names, fileSize);
    std::map<Path, int> readParts;  // The sheet that has the cells of each part.
    std::vector<int> sameAs(names.size(), -1);
    std::vector<bool> wanted(names.size());
    std::vector<int> waiting{firstSheet};
    wanted[firstSheet] = true;
    while (!waiting.empty()) {
        const int index = waiting.back();
        waiting.pop_back();
        const SheetEntry& entry = workbook.sheets[index];
        if (!entry.worksheet)
            continue;
        if (const auto [read, isNew] = readParts.emplace(*entry.worksheet, index); !isNew) {
            sameAs[index] = read->second;
            continue;
        }
        formula::Sheet& sheet = book.sheets[index];
        formulas.startSheet(index);
        pugi::xml_document document;
        const Node sheetData = package.load(*entry.worksheet, document)
                                   ? child(document.document_element(), "sheetData")
                                   : Node();
        if (!sheetData || !readSheet(sheetData, parts, formulas, sheet))
            return std::nullopt;
        for (const auto& [place, cell] : sheet.formulas) {
            for (const int other : cell.expression ? formula::referencedSheets(*cell.expression)
                                                   : std::vector<int>()) {
                if (other >= 0 && other < std::ssize(wanted) && !wanted[other]) {
                    wanted[other] = true;
                    waiting.push_back(other);
                }
            }
        }
    }
    formula::redirectSheets(book, sameAs);
    return book;
}

}  // namespace

std::optional<Worksheet> readXlsx(std::string_view file, SheetArea area, std::string& cause) {
    const Package package(file);
    const auto workbookPart = package.related("/", "/officeDocument");
    if (!workbookPart) {
        cause = !package.isOpen()         ? kDamagedFile
                : package.cause().empty() ? kNoWorkbook
                                          : package.cause();
        return std::nullopt;
    }
    const auto workbook = readWorkbookPart(package, *workbookPart);
    if (!workbook) {
        cause = package.cause().empty() ? kDamagedFile : package.cause();
        return std::nullopt;
    }
    const auto first = std::ranges::find_if(workbook->sheets, std::not_fn(&SheetEntry::isChart));
    if (first == workbook->sheets.end()) {
        cause = kNoWorksheet;
        return std::nullopt;
    }
    const int firstSheet = static_cast<int>(first - workbook->sheets.begin());
    auto book = first->worksheet
                    ? readBook(package, *workbookPart, *workbook, file.size(), firstSheet)
                    : std::nullopt;
    if (!book) {
        cause = package.cause().empty() ? kDamagedFile : package.cause();
        return std::nullopt;
    }
    book->work = formula::workFor(*book);  // Shared by both passes.
    markTakenFormats(*book);
    formula::resolveFormulas(*book);
    const formula::Sheet& sheet = book->sheets[first - workbook->sheets.begin()];
    Worksheet cells = sheet.cells.within(area);
    cells.setName(sheet.name);
    return cells;
}

}  // namespace vorpin
