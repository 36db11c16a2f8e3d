// The stream "Workbook" ("Book" before 1997) of an .xls file is a sequence of records: the
// workbook's own, then those of each sheet. Where they are encrypted, they are decrypted before
// they are read. Every read is bounded by the bytes that the file has, and every loop moves on
// through them, so a damaged file costs no more time or memory than a sound one of its size.

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <vector>

#include "editor/workbook/Readers.h"
#include "editor/workbook/Unicode.h"

namespace vorpin {
namespace xls {
namespace {

using namespace std::string_view_literals;

// Records -----------------------------------------------------------------------------------------

enum RecordType : uint16_t {
    kFormula = 0x0006,
    kExternSheet = 0x0017,
    kName = 0x0018,
    kExternalName = 0x0023,
    kEnd = 0x000A,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kSheetEntry = 0x0085,
    kCellFormat = 0x00E0,
    kMultipleRk = 0x00BD,
    kRichText = 0x00D6,
    kSharedTexts = 0x00FC,
    kSharedText = 0x00FD,
    kDimensions = 0x0200,
    kNumber = 0x0203,
    kText = 0x0204,
    kBooleanOrError = 0x0205,
    kFormulaText = 0x0207,
    kNumberFormat = 0x041E,
    kRk = 0x027E,
    kSharedFormula = 0x04BC,
    kSupportingBook = 0x01AE,
    kBegin = 0x0809,
};

struct Record {
    uint16_t type = 0;
    Bytes data;
    Bytes rest;  // The stream after the record, where the record may go on in kContinue records.
};

std::optional<Record> readRecord(Bytes bytes) {
    if (bytes.size() < 4)
        return std::nullopt;
    const size_t size = get<uint16_t>(bytes, 2);
    return Record{get<uint16_t>(bytes, 0), slice(bytes, 4, size), slice(bytes, 4 + size)};
}

enum class Records { Whole, Damaged };

// Calls `take` with each record from the kBegin at the start of the bytes to its kEnd, without
// those of embedded charts.
template <class Take>
Records forEachRecord(Bytes bytes, Take take) {
    constexpr int kMaxDepth = 2;  // A sheet and its charts.
    int depth = 0;
    for (auto record = readRecord(bytes); record; record = readRecord(record->rest)) {
        depth += record->type == kBegin;
        if (depth == 0 || depth > kMaxDepth)
            return Records::Damaged;
        if (depth == 1)
            take(*record);
        if (record->type == kEnd && --depth == 0)
            return Records::Whole;
    }
    return Records::Damaged;
}

// The bytes of a record and of the kContinue records after it, read in order.
class Pieces {
public:
    explicit Pieces(const Record& record, size_t skip = 0)
        : m_piece(slice(record.data, skip)), m_rest(record.rest) {}

    // Whether no byte is left.
    bool atEnd() {
        while (m_piece.empty()) {
            if (!nextPiece())
                return true;
        }
        return false;
    }

    // Appends `count` bytes to `bytes`, or skips them when it is null.
    bool take(size_t count, std::string* bytes = nullptr) {
        while (count > 0) {
            if (atEnd())
                return false;
            const Bytes part = m_piece.substr(0, count);
            if (bytes)
                bytes->append(part);
            m_piece.remove_prefix(part.size());
            count -= part.size();
        }
        return true;
    }

    template <class Number>
    std::optional<Number> number() {
        std::string bytes;
        if (!take(sizeof(Number), &bytes))
            return std::nullopt;
        return get<Number>(bytes, 0);
    }

    // The characters of a text since 1997, one or two bytes each. Where they go on in another
    // piece, that piece starts with a byte that gives their width anew.
    bool takeCharacters(size_t count, bool wide, std::u16string& text) {
        while (count > 0) {
            if (m_piece.empty()) {
                if (!nextPiece() || m_piece.empty())
                    return false;
                wide = get<uint8_t>(m_piece, 0) & 1;
                m_piece.remove_prefix(1);
                continue;
            }
            const size_t width = wide ? 2 : 1;
            const size_t whole = std::min(count, m_piece.size() / width);
            if (whole == 0)
                return false;
            for (size_t at = 0; at < whole * width; at += width)
                text += wide ? get<char16_t>(m_piece, at) : get<uint8_t>(m_piece, at);
            m_piece.remove_prefix(whole * width);
            count -= whole;
        }
        return true;
    }

private:
    bool nextPiece() {
        const auto next = readRecord(m_rest);
        if (!next || next->type != kContinue)
            return false;
        m_piece = next->data;
        m_rest = next->rest;
        return true;
    }

    Bytes m_piece;
    Bytes m_rest;
};

// Texts -------------------------------------------------------------------------------------------

// A text since 1997: its length, its flags, the sizes of what follows its characters, its
// characters, then its formatting and phonetic reading, which are skipped.
std::optional<std::string> readText97(Pieces& pieces) {
    constexpr uint8_t kWide = 1, kPhonetic = 4, kFormatted = 8;
    constexpr size_t kRunSize = 4;
    const auto length = pieces.number<uint16_t>();
    const auto flags = pieces.number<uint8_t>();
    if (!length || !flags)
        return std::nullopt;
    const auto runs = *flags & kFormatted ? pieces.number<uint16_t>() : uint16_t{0};
    const auto phonetic = *flags & kPhonetic ? pieces.number<uint32_t>() : uint32_t{0};
    std::u16string text;
    if (!runs || !phonetic || !pieces.takeCharacters(*length, *flags & kWide, text) ||
        !pieces.take(kRunSize * *runs) || !pieces.take(*phonetic))
        return std::nullopt;
    return utf8FromUtf16(text);
}

// A text before 1997: its length, then its bytes.
std::optional<std::string> readText95(Pieces& pieces, int codePage) {
    const auto length = pieces.number<uint16_t>();
    std::string bytes;
    if (!length || !pieces.take(*length, &bytes))
        return std::nullopt;
    return fromCodePage(bytes, codePage);
}

// A text that cannot be read is an error in its cell.
Worksheet::Value textValue(std::optional<std::string> text) {
    if (!text)
        return Worksheet::Error{Worksheet::Error::Kind::Unreadable, ""};
    return std::move(*text);
}

// The workbook ------------------------------------------------------------------------------------

struct Book {
    int codePage = 1252;
    bool since1997 = true;
    std::optional<Record> sharedTexts;
    std::vector<Bytes> sheetEntries;
    std::vector<uint16_t> cellFormats;  // The number format of each cell format, in order.
    // How the number formats show a number, by their numbers; the others show it in a format of
    // their own. The general format and the text format "@" are built in.
    std::map<uint16_t, GeneralForm> numberFormats{{0, GeneralForm::Always},
                                                  {49, GeneralForm::Always}};
    std::vector<bool> ownBooks;  // Whether each supporting book is this workbook.
    std::vector<std::vector<std::string>> externalNames;  // Of each supporting book.
    std::optional<Record> externSheets;
    std::vector<std::string> names;

    // Whether a cell of this format shows the number in the digits of the general format. A
    // workbook without cell formats has only that one.
    bool showsAsGeneral(uint16_t cellFormat, std::optional<double> number) const {
        if (cellFormats.empty())
            return true;
        if (cellFormat >= cellFormats.size())
            return false;
        const auto form = numberFormats.find(cellFormats[cellFormat]);
        return form != numberFormats.end() && vorpin::showsAsGeneral(form->second, number);
    }
};

// The format of 1997 brought Unicode and wider row numbers.
bool isSince1997(const Record& begin) {
    return get<uint16_t>(begin.data, 0) >= 0x0600;
}

// A number format: its number, then its code. Nothing when the code cannot be read.
std::optional<std::string> formatCode(const Record& format, bool since1997, int codePage) {
    constexpr size_t kCode = 2;
    Pieces pieces(format, kCode);
    if (since1997)
        return readText97(pieces);
    const auto length = pieces.number<uint8_t>();
    std::string bytes;
    if (!length || !pieces.take(*length, &bytes))
        return std::nullopt;
    return fromCodePage(bytes, codePage);
}

// Where the text of a name starts in its record.
constexpr size_t kNameText = 14, kExternalNameText = 7;

// The name of a record of names: since 1997 its length comes before, and its flags start the
// text; before, only its length comes before.
std::string nameOf(const Record& record, size_t at, bool since1997, const Book& book) {
    constexpr size_t kLength = 3, kLengthOfExternal = 6;
    const size_t length =
        get<uint8_t>(record.data, at == kExternalNameText ? kLengthOfExternal : kLength);
    Pieces pieces(record, at);
    std::optional<std::string> name;
    if (since1997) {
        const auto flags = pieces.number<uint8_t>();
        std::u16string characters;
        if (flags && pieces.takeCharacters(length, *flags & 1, characters))
            name = utf8FromUtf16(characters);
    } else if (std::string bytes; pieces.take(length, &bytes)) {
        name = fromCodePage(bytes, book.codePage);
    }
    return name.value_or("");
}

std::optional<Book> readBook(Bytes stream, std::string& cause) {
    constexpr size_t kMaxSheets = 32768;
    constexpr uint16_t kOwnBook = 0x0401;  // In place of the length of a file name.
    Book book;
    bool since1997 = true;
    const Records records = forEachRecord(stream, [&](const Record& record) {
        if (record.type == kBegin)
            since1997 = book.since1997 = isSince1997(record);
        else if (record.type == kCellFormat)
            book.cellFormats.push_back(get<uint16_t>(record.data, 2));
        else if (record.type == kNumberFormat)
            book.numberFormats[get<uint16_t>(record.data, 0)] =
                generalForm(formatCode(record, since1997, book.codePage).value_or(std::string()));
        else if (record.type == kCodePage)
            book.codePage = get<uint16_t>(record.data, 0);
        else if (record.type == kSharedTexts && !book.sharedTexts)
            book.sharedTexts = record;
        else if (record.type == kSheetEntry && book.sheetEntries.size() <= kMaxSheets)
            book.sheetEntries.push_back(record.data);
        else if (record.type == kSupportingBook) {
            book.ownBooks.push_back(get<uint16_t>(record.data, 2) == kOwnBook);
            book.externalNames.emplace_back();
        } else if (record.type == kExternalName && !book.externalNames.empty())
            book.externalNames.back().push_back(nameOf(record, kExternalNameText, since1997, book));
        else if (record.type == kName)
            book.names.push_back(nameOf(record, kNameText, since1997, book));
        else if (record.type == kExternSheet && !book.externSheets)
            book.externSheets = record;
    });
    if (records != Records::Whole || book.sheetEntries.size() > kMaxSheets) {
        cause = kDamagedFile;
        return std::nullopt;
    }
    return book;
}

// Whether the sheet is whole and claims no more cells than the format has.
bool isSound(Bytes sheet) {
    constexpr uint32_t kMaxRows = 65536, kMaxColumns = 256;
    bool since1997 = true;
    bool fits = true;
    const Records records = forEachRecord(sheet, [&](const Record& record) {
        if (record.type == kBegin)
            since1997 = isSince1997(record);
        if (record.type != kDimensions)
            return;
        if (!since1997)
            fits = fits && get<uint16_t>(record.data, 6) <= kMaxColumns;
        else
            fits = fits && get<uint32_t>(record.data, 4) <= kMaxRows &&
                   get<uint16_t>(record.data, 10) <= kMaxColumns;
    });
    return records == Records::Whole && fits;
}

// The name of a sheet in its entry: since 1997 a length, flags and characters; before, a length
// and bytes in the workbook's code page.
std::string sheetName(Bytes entry, const Book& book) {
    constexpr size_t kName = 6;
    Record record{kSheetEntry, entry, {}};
    Pieces pieces(record, kName);
    std::optional<std::string> name;
    const auto length = pieces.number<uint8_t>();
    if (length && book.since1997) {
        const auto flags = pieces.number<uint8_t>();
        std::u16string characters;
        if (flags && pieces.takeCharacters(*length, *flags & 1, characters))
            name = utf8FromUtf16(characters);
    } else if (std::string bytes; length && pieces.take(*length, &bytes)) {
        name = fromCodePage(bytes, book.codePage);
    }
    return name.value_or("");
}

// Whether the sheet of an entry is a worksheet, with cells.
bool isWorksheet(Bytes entry) {
    constexpr size_t kSheetKind = 5;
    constexpr uint8_t kWorksheet = 0;
    return get<uint8_t>(entry, kSheetKind) == kWorksheet;
}

// Nothing, with the cause, when any worksheet is damaged or there is none.
bool checkWorksheets(Bytes stream, const Book& book, std::string& cause) {
    std::vector<uint32_t> offsets;
    for (const Bytes entry : book.sheetEntries) {
        if (isWorksheet(entry))
            offsets.push_back(get<uint32_t>(entry, 0));
    }
    if (offsets.empty()) {
        cause = kNoWorksheet;
        return false;
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    for (const uint32_t offset : offsets) {
        if (!isSound(slice(stream, offset))) {
            cause = kDamagedFile;
            return false;
        }
    }
    return true;
}

// What formulas refer to: since 1997, references to other sheets name an entry of the workbook's
// list of them, which gives a supporting book, then the first and last sheet.
Links links(const Book& book) {
    Links links{.externalNames = book.externalNames, .names = book.names};
    if (!book.externSheets)
        return links;
    Pieces pieces(*book.externSheets);
    const auto count = pieces.number<uint16_t>();
    for (int entry = 0; count && entry < *count; ++entry) {
        const auto supportingBook = pieces.number<uint16_t>();
        const auto first = pieces.number<uint16_t>();
        const auto last = pieces.number<uint16_t>();
        if (!supportingBook || !first || !last)
            break;
        Links::Sheets& sheets = links.sheets.emplace_back();
        if (*supportingBook >= book.ownBooks.size())
            continue;
        if (book.ownBooks[*supportingBook])
            sheets.ownSheets = std::pair<int, int>{*first, *last};
        sheets.book = *supportingBook;
    }
    return links;
}

// Cells -------------------------------------------------------------------------------------------

constexpr size_t kCellFormatAt = 4, kCellValue = 6;

// A number in 30 bits, with a flag for an integer and one for a hundredth.
double rkNumber(uint32_t rk) {
    constexpr uint32_t kHundredth = 1, kInteger = 2;
    double number = rk & kInteger ? static_cast<int32_t>(rk) >> 2
                                  : std::bit_cast<double>(uint64_t{rk & ~uint32_t{3}} << 32);
    return rk & kHundredth ? number / 100 : number;
}

// LibreOffice shows a boolean of an .xls file as 1 or 0, where others show TRUE or FALSE.
Worksheet::Boolean boolean(uint8_t value) {
    return {.value = value != 0, .shownAsNumberToo = true};
}

// An error value by its code, as the cell shows it.
Worksheet::Error shownError(uint8_t code) {
    static const std::map<uint8_t, const char*> kShown{
        {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
        {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"}};
    const auto shown = kShown.find(code);
    return {Worksheet::Error::Kind::Shown, shown == kShown.end() ? "" : shown->second};
}

Worksheet::Value booleanOrError(Bytes value) {
    if (get<uint8_t>(value, 1) != 0)
        return shownError(get<uint8_t>(value, 0));
    return boolean(get<uint8_t>(value, 0));
}

const Worksheet::Error kUnsaved{Worksheet::Error::Kind::Unsaved, ""};

// A saved result that is a text follows in a record of its own; until then it is not saved.
struct FormulaResult {
    Worksheet::Value value;
    bool isText = false;
};

FormulaResult formulaResult(Bytes result) {
    constexpr uint16_t kNoNumber = 0xFFFF;
    constexpr uint8_t kText = 0, kBoolean = 1, kError = 2, kEmptyText = 3;
    if (get<uint16_t>(result, 6) != kNoNumber)
        return {std::bit_cast<double>(get<uint64_t>(result, 0))};
    switch (get<uint8_t>(result, 0)) {
    case kText:
        return {kUnsaved, true};
    case kBoolean:
        return {boolean(get<uint8_t>(result, 2))};
    case kError:
        return {shownError(get<uint8_t>(result, 2))};
    case kEmptyText:
        return {""};
    default:
        return {kUnsaved};
    }
}

using Place = std::pair<int, int>;

// The cells that ask for texts of the workbook's shared table, which are looked up once every
// sheet is read.
struct SharedTextCells {
    int64_t last = -1;
    std::map<uint32_t, std::vector<std::pair<int, Place>>> cells;  // By index: sheet, cell.
};

// The tokens of a formula and what it needs to be read.
struct FormulaTokens {
    Formula formula;
    std::optional<Worksheet::Value> saved;
};

// Reads the cells of one worksheet into a sheet.
class CellReader {
public:
    CellReader(const Book& book, int index, formula::Sheet& sheet, SharedTextCells& sharedTexts)
        : m_book(book), m_index(index), m_sheet(sheet.cells), m_sharedTexts(sharedTexts) {}

    // The formulas, once the sheet's records are read; nothing for a damaged sheet.
    std::optional<std::map<Place, FormulaTokens>> read(Bytes records) {
        if (forEachRecord(records, [&](const Record& record) { take(record); }) != Records::Whole)
            return std::nullopt;
        for (auto& [place, tokens] : m_formulas)
            tokens.formula = resolved(tokens.formula);
        return std::move(m_formulas);
    }

private:
    void take(const Record& record) {
        const Bytes data = record.data;
        const Place place{get<uint16_t>(data, 0), get<uint16_t>(data, 2)};
        const Bytes value = slice(data, kCellValue);
        switch (record.type) {
        case kBegin:
            m_since1997 = isSince1997(record);
            break;
        case kNumber:
            takeNumber(place, std::bit_cast<double>(get<uint64_t>(value, 0)), data);
            break;
        case kRk:
            takeNumber(place, rkNumber(get<uint32_t>(value, 0)), data);
            break;
        case kMultipleRk:
            takeMultipleRk(data);
            break;
        case kBooleanOrError:
            set(place, booleanOrError(value));
            break;
        case kText:
        case kRichText: {
            Pieces pieces(record, kCellValue);
            set(place, textValue(readText(pieces)));
            break;
        }
        case kSharedText:
            takeSharedText(place, get<uint32_t>(value, 0));
            break;
        case kFormula:
            takeFormula(place, data);
            break;
        case kSharedFormula:
            takeSharedFormula(data);
            break;
        case kFormulaText:
            if (m_textResult) {
                Pieces pieces(record);
                auto text = textValue(readText(pieces));
                set(*m_textResult, text);
                if (const auto formula = m_formulas.find(*m_textResult);
                    formula != m_formulas.end() && std::holds_alternative<std::string>(text))
                    formula->second.saved = std::move(text);
                m_textResult.reset();
            }
            break;
        default:
            break;
        }
    }

    void set(Place place, Worksheet::Value value) {
        m_sheet.set(place.first, place.second, std::move(value));
    }

    // A cell's format follows its place. A formula's number is not known yet: it may be worked out
    // anew.
    void takeNumber(Place place, std::optional<double> number, Bytes data,
                    size_t at = kCellFormatAt) {
        if (number)
            set(place, *number);
        if (!m_book.showsAsGeneral(get<uint16_t>(data, at), number))
            m_sheet.setFormatted(place.first, place.second);
    }

    std::optional<std::string> readText(Pieces& pieces) const {
        return m_since1997 ? readText97(pieces) : readText95(pieces, m_book.codePage);
    }

    // A row of numbers: the first column, then a format and a number for each, then the last
    // column.
    void takeMultipleRk(Bytes data) {
        constexpr size_t kFirst = 4, kEach = 6;
        const int row = get<uint16_t>(data, 0);
        const int first = get<uint16_t>(data, 2);
        const size_t count = data.size() < kFirst + 2 ? 0 : (data.size() - kFirst - 2) / kEach;
        for (size_t number = 0; number < count; ++number) {
            const uint32_t rk = get<uint32_t>(data, kFirst + number * kEach + 2);
            const Place place{row, first + static_cast<int>(number)};
            takeNumber(place, rkNumber(rk), data, kFirst + number * kEach);
        }
    }

    void takeSharedText(Place place, uint32_t index) {
        m_sharedTexts.last = std::max<int64_t>(m_sharedTexts.last, index);
        set(place, Worksheet::Error{});
        m_sharedTexts.cells[index].emplace_back(m_index, place);
    }

    // A saved result that is a text follows in a record of its own.
    void takeFormula(Place place, Bytes data) {
        constexpr size_t kTokenCount = 20, kTokens = 22;
        const auto result = formulaResult(slice(data, kCellValue, 8));
        set(place, result.value);
        takeNumber(place, std::nullopt, data);
        m_textResult.reset();
        if (result.isText)
            m_textResult = place;
        const bool saved =
            !result.isText && !std::holds_alternative<Worksheet::Error>(result.value);
        const bool shownError = std::holds_alternative<Worksheet::Error>(result.value) &&
                                !std::get<Worksheet::Error>(result.value).shown.empty();
        m_formulas[place] = {{slice(data, kTokens, get<uint16_t>(data, kTokenCount)), m_since1997,
                              m_book.codePage, place.first, place.second, m_index},
                             saved || shownError ? std::optional(result.value) : std::nullopt};
    }

    // The tokens that a block of cells shares, which its first cell refers to.
    void takeSharedFormula(Bytes data) {
        constexpr size_t kFirstColumn = 4, kTokenCount = 8, kTokens = 10;
        const Place first{get<uint16_t>(data, 0), get<uint8_t>(data, kFirstColumn)};
        m_sharedFormulas.emplace(first, slice(data, kTokens, get<uint16_t>(data, kTokenCount)));
    }

    // The shared tokens of a formula that refers to them.
    Formula resolved(Formula formula) const {
        constexpr size_t kReferenceSize = 5;
        if (formula.tokens.size() != kReferenceSize || formula.tokens[0] != '\x01')
            return formula;
        const Place first{get<uint16_t>(formula.tokens, 1), get<uint16_t>(formula.tokens, 3)};
        const auto shared = m_sharedFormulas.find(first);
        if (shared != m_sharedFormulas.end()) {
            formula.tokens = shared->second;
            formula.shared = true;
        }
        return formula;
    }

    const Book& m_book;
    int m_index;
    Worksheet& m_sheet;
    SharedTextCells& m_sharedTexts;
    bool m_since1997 = true;
    std::optional<Place> m_textResult;  // The formula whose text the next kFormulaText gives.
    std::map<Place, FormulaTokens> m_formulas;
    std::map<Place, Bytes> m_sharedFormulas;
};

// Every text that a cell asks for must be in the table.
bool resolveSharedTexts(const Book& book, const SharedTextCells& wanted,
                        std::vector<formula::Sheet>& sheets) {
    if (wanted.last < 0)
        return true;
    if (!book.sharedTexts || !book.since1997)
        return false;
    constexpr size_t kCounts = 8;
    Pieces pieces(*book.sharedTexts, kCounts);
    int64_t index = 0;
    for (auto next = wanted.cells.begin(); !pieces.atEnd() && next != wanted.cells.end(); ++index) {
        const auto text = readText97(pieces);
        if (!text)
            return false;
        if (next->first == index) {
            for (const auto& [sheet, place] : next->second)
                sheets[sheet].cells.set(place.first, place.second, *text);
            ++next;
        }
    }
    return index > wanted.last;
}

// Every sheet of the workbook, with the cells and formulas of each worksheet; nothing for a
// damaged one. Shared formulas are read for each of their cells, up to a budget of tokens in
// proportion to the workbook's size; beyond it a formula is not worked out.
std::optional<formula::Workbook> readSheets(Bytes stream, const Book& book) {
    formula::Workbook workbook{.format = formula::FileFormat::Xls, .recalculatedOnOpen = true};
    SharedTextCells sharedTexts;
    std::vector<std::map<Place, FormulaTokens>> formulas;
    for (const Bytes entry : book.sheetEntries) {
        const int index = static_cast<int>(workbook.sheets.size());
        formula::Sheet& sheet = workbook.sheets.emplace_back();
        sheet.name = sheetName(entry, book);
        auto read = std::optional<std::map<Place, FormulaTokens>>(std::in_place);
        if (isWorksheet(entry))
            read = CellReader(book, index, sheet, sharedTexts)
                       .read(slice(stream, get<uint32_t>(entry, 0)));
        if (!read)
            return std::nullopt;
        formulas.push_back(std::move(*read));
    }
    if (!resolveSharedTexts(book, sharedTexts, workbook.sheets))
        return std::nullopt;
    const Links formulaLinks = links(book);
    size_t budget = 4 * stream.size() + (1 << 20);
    for (size_t index = 0; index < formulas.size(); ++index) {
        for (auto& [place, tokens] : formulas[index]) {
            const size_t cost = tokens.formula.tokens.size();
            formula::FormulaCell& cell = workbook.sheets[index].formulas[place];
            cell.saved = std::move(tokens.saved);
            if (cost > budget) {
                cell.expression = formula::Expression{
                    formula::Unknown{"more shared formulas than the import reads of a workbook"},
                    {}};
                continue;
            }
            budget -= cost;
            cell.expression = translate(tokens.formula, formulaLinks);
        }
    }
    return workbook;
}

}  // namespace

std::optional<std::string> fromCodePage(Bytes bytes, int codePage) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; }))
        return std::string(bytes);
    constexpr int kMac = 0x8000, kOldMac = 10000, kOldWindows = 0x8001, kWindows = 1252;
    const std::string name = codePage == kMac || codePage == kOldMac ? "MACINTOSH"
                             : codePage == kOldWindows ? "CP" + std::to_string(kWindows)
                                                       : "CP" + std::to_string(codePage);
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open returns (iconv_t)-1 on failure.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    constexpr size_t kMaxGrowth = 4;
    std::string text(bytes.size() * kMaxGrowth, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* out = text.data();
    size_t inLeft = bytes.size(), outLeft = text.size();
    const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    text.resize(text.size() - outLeft);
    return text;
}

}  // namespace xls

std::optional<Worksheet> readXls(std::string_view file, SheetArea area, std::string& cause) {
    using namespace xls;
    auto stream = readWorkbookStream(file, cause);
    if (stream && !decryptRecords(*stream, cause))
        return std::nullopt;
    const auto book = stream ? readBook(*stream, cause) : std::nullopt;
    if (!book || !checkWorksheets(*stream, *book, cause))
        return std::nullopt;
    auto workbook = readSheets(*stream, *book);
    if (!workbook) {
        cause = kDamagedFile;
        return std::nullopt;
    }
    formula::resolveFormulas(*workbook);
    const auto first =
        std::find_if(book->sheetEntries.begin(), book->sheetEntries.end(), isWorksheet);
    const formula::Sheet& sheet = workbook->sheets[first - book->sheetEntries.begin()];
    Worksheet cells = sheet.cells.within(area);
    cells.setName(sheet.name);
    return cells;
}

}  // namespace vorpin
