#pragma once

// The records of an .xls workbook's stream, their texts, and the workbook's own records, as the
// readers of the workbook and of its sheets share them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/workbook/Readers.h"

namespace vorpin::xls {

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

// The record at the start of the bytes; nothing where they are too few for its header.
std::optional<Record> readRecord(Bytes bytes);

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
std::optional<std::string> readText97(Pieces& pieces);

// A text before 1997: its length, then its bytes.
std::optional<std::string> readText95(Pieces& pieces, int codePage);

// A text that cannot be read is an error in its cell.
Worksheet::Value textValue(std::optional<std::string> text);

// The workbook ------------------------------------------------------------------------------------

// What the workbook's own records say of the workbook, before its sheets.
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
bool isSince1997(const Record& begin);

// The workbook's own records; nothing, with the cause, when they are damaged or say that the sheets
// cannot be read.
std::optional<Book> readBook(Bytes stream, std::string& cause);

// The name of a sheet in its entry: since 1997 a length, flags and characters; before, a length
// and bytes in the workbook's code page.
std::string sheetName(Bytes entry, const Book& book);

// Whether the sheet of an entry is a worksheet, with cells.
bool isWorksheet(Bytes entry);

// Nothing, with the cause, when any worksheet is damaged or there is none.
bool checkWorksheets(Bytes stream, const Book& book, std::string& cause);

// What formulas refer to: since 1997, references to other sheets name an entry of the workbook's
// list of them, which gives a supporting book, then the first and last sheet.
Links links(const Book& book);

// Every sheet of the workbook, each with its name: the cells and formulas of the first worksheet,
// and of the worksheets that its formulas refer to, through any chain of references; the others
// have none. Each sheet's records are read once: an entry of the same records as another shares
// its cells. Nothing for a damaged sheet. Shared formulas are read for each of their cells, up to
// a budget of tokens in proportion to the workbook's size; beyond it a formula is not worked out.
std::optional<formula::Workbook> readSheets(Bytes stream, const Book& book, int firstSheet);

}  // namespace vorpin::xls
