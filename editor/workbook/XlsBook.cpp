// The workbook's own records of an .xls file: its code page, formats, names and sheets; and the
// reading of the whole file. Where its records are encrypted, they are decrypted before they are
// read. Every loop moves on through the bytes, so a damaged file costs no more time or memory than
// a sound one of its size.

#include <algorithm>

#include "editor/workbook/Unicode.h"
#include "editor/workbook/XlsRecords.h"

namespace vorpin {
namespace xls {

using namespace std::string_view_literals;

// The layouts of formats, names, sizes and sheet entries hang on this answer: before this version
// texts are bytes in the book's code page, from it on they are characters with flags before them.
bool isSince1997(const Record& begin) {
    return get<uint16_t>(begin.data, 0) >= 0x0600;
}

namespace {

// A number format: its number, then its code. Nothing when the code cannot be read.
std::optional<std::string> formatCode(const Record& format, bool since1997, int codePage) {
    constexpr size_t kCode = 2;
    Pieces pieces(format, kCode);
    if (since1997)
        return readText97(pieces);
    // Older files give one byte of length and then the text in the book's code page.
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
    // The start of the text also tells the kind of record: the length is byte 6 of an external
    // name and byte 3 of one of the book's own.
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
    // A name that cannot be read is empty rather than left out, so that those after it keep their
    // places in the lists.
    return name.value_or("");
}

}  // namespace

std::optional<Book> readBook(Bytes stream, std::string& cause) {
    constexpr size_t kMaxSheets = 32768;
    constexpr uint16_t kOwnBook = 0x0401;  // In place of the length of a file name.
    Book book;
    bool since1997 = true;
    // Records are taken in the order of the file, with the version and code page met so far, so
    // those two have to come before the texts that need them. Of the shared texts and the external
    // sheets, the first record counts.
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
            // The two lists grow together, so one index serves both, and an external name goes to
            // the supporting book last met. One that comes before any such book is passed over.
            book.ownBooks.push_back(get<uint16_t>(record.data, 2) == kOwnBook);
            book.externalNames.emplace_back();
        } else if (record.type == kExternalName && !book.externalNames.empty())
            book.externalNames.back().push_back(nameOf(record, kExternalNameText, since1997, book));
        else if (record.type == kName)
            book.names.push_back(nameOf(record, kNameText, since1997, book));
        else if (record.type == kExternSheet && !book.externSheets)
            book.externSheets = record;
    });
    // The list can grow to 32,769 entries, one more than allowed, which is how too many sheets are
    // told from just enough.
    if (records != Records::Whole || book.sheetEntries.size() > kMaxSheets) {
        cause = kDamagedFile;
        return std::nullopt;
    }
    return book;
}

namespace {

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
        // The older record holds its rows in 16 bits, which cannot exceed 65,536, so only the
        // columns are checked.
        if (!since1997)
            fits = fits && get<uint16_t>(record.data, 6) <= kMaxColumns;
        else
            fits = fits && get<uint32_t>(record.data, 4) <= kMaxRows &&
                   get<uint16_t>(record.data, 10) <= kMaxColumns;
    });
    return records == Records::Whole && fits;
}

}  // namespace

// An entry has the sheet's offset in bytes 0 to 3, its kind in byte 5 and the length of its name
// in byte 6. The text starts at byte 7, or since 1997 at byte 8, after the flags.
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

bool isWorksheet(Bytes entry) {
    constexpr size_t kSheetKind = 5;
    constexpr uint8_t kWorksheet = 0;
    return get<uint8_t>(entry, kSheetKind) == kWorksheet;
}

// Goes over the other worksheets as well as the first, since its formulas can use their cells.
// Entries of other kinds are not checked.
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
    // Entries may share an offset. Without this, thousands of entries for one large sheet would
    // have it read through thousands of times.
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    for (const uint32_t offset : offsets) {
        if (!isSound(slice(stream, offset))) {
            cause = kDamagedFile;
            return false;
        }
    }
    return true;
}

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
        // The entry is added before its book is checked: with two books, an entry for book 9 stays
        // without one, and the next still keeps its index. A list that is cut short gives the
        // entries up to there.
        Links::Sheets& sheets = links.sheets.emplace_back();
        if (*supportingBook >= book.ownBooks.size())
            continue;
        if (book.ownBooks[*supportingBook])
            sheets.ownSheets = std::pair<int, int>{*first, *last};
        sheets.book = *supportingBook;
    }
    return links;
}

}  // namespace xls

std::optional<Worksheet> readXls(std::string_view file, SheetArea area, std::string& cause) {
    using namespace xls;
    // The order matters: the stream is decrypted in place before its records are read, and the
    // worksheets are checked before their cells are taken.
    auto stream = readWorkbookStream(file, cause);
    if (stream && !decryptRecords(*stream, cause))
        return std::nullopt;
    const auto book = stream ? readBook(*stream, cause) : std::nullopt;
    if (!book || !checkWorksheets(*stream, *book, cause))
        return std::nullopt;
    // The search finds one, as checkWorksheets fails without a worksheet. The index counts entries
    // of every kind, and the sheet is looked up by it below.
    const auto first =
        std::find_if(book->sheetEntries.begin(), book->sheetEntries.end(), isWorksheet);
    const int firstSheet = static_cast<int>(first - book->sheetEntries.begin());
    auto workbook = readSheets(*stream, *book, firstSheet);
    if (!workbook) {
        cause = kDamagedFile;
        return std::nullopt;
    }
    workbook->work = formula::workFor(*workbook);
    formula::resolveFormulas(*workbook);
    const formula::Sheet& sheet = workbook->sheets[firstSheet];
    // The cut to the area comes last, since a formula inside it may use cells outside it or on
    // other sheets.
    Worksheet cells = sheet.cells.within(area);
    cells.setName(sheet.name);
    return cells;
}

}  // namespace vorpin
