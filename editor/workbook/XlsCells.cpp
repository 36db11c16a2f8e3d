// The cells of the worksheets of an .xls file, and the formulas that they hold.

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <vector>

#include "editor/workbook/Unicode.h"
#include "editor/workbook/XlsRecords.h"

namespace vorpin::xls {
namespace {

using namespace std::string_view_literals;

constexpr size_t kCellFormatAt = 4, kCellValue = 6;

// The text of a formula's result since 1997, which may go on in kContinue records. Gnumeric writes
// the rest of the characters there without the byte that gives their width, which other writers
// put first; the sizes of the records tell the two apart, as the programs read both.
std::optional<std::string> readResultText97(const Record& record) {
    constexpr size_t kCharacters = 3;
    const size_t length = get<uint16_t>(record.data, 0);
    const size_t width = get<uint8_t>(record.data, 2) & 1 ? 2 : 1;
    std::string bytes(slice(record.data, kCharacters));
    for (auto next = readRecord(record.rest);
         next && next->type == kContinue && !next->data.empty(); next = readRecord(next->rest))
        bytes.append(next->data);
    const bool continued = record.data.size() < kCharacters + length * width;
    if (!continued || bytes.size() != length * width) {
        Pieces pieces(record);
        return readText97(pieces);
    }
    std::u16string text;
    for (size_t at = 0; at < bytes.size(); at += width)
        text += width == 2 ? get<char16_t>(bytes, at) : get<uint8_t>(bytes, at);
    return utf8FromUtf16(text);
}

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
    bool markedForRecalculation = false;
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
                auto text = textValue(m_since1997 ? readResultText97(record) : readText(pieces));
                set(*m_textResult, text);
                if (const auto formula = m_formulas.find(*m_textResult);
                    formula != m_formulas.end() && std::holds_alternative<Text>(text))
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
        constexpr size_t kOptions = 14, kTokenCount = 20, kTokens = 22;
        constexpr uint16_t kCalculateOnOpen = 0x0002;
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
                             saved || shownError ? std::optional(result.value) : std::nullopt,
                             (get<uint16_t>(data, kOptions) & kCalculateOnOpen) != 0};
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
        auto text = readText97(pieces);
        if (!text)
            return false;
        if (next->first == index) {
            const Text shared(std::move(*text));  // Stored once, however many cells hold it.
            for (const auto& [sheet, place] : next->second)
                sheets[sheet].cells.set(place.first, place.second, shared);
            ++next;
        }
    }
    return index > wanted.last;
}

}  // namespace

std::optional<formula::Workbook> readSheets(Bytes stream, const Book& book, int firstSheet) {
    formula::Workbook workbook{.format = formula::FileFormat::Xls, .recalculatedOnOpen = true};
    const size_t count = book.sheetEntries.size();
    workbook.sheets.resize(count);
    for (size_t index = 0; index < count; ++index)
        workbook.sheets[index].name = sheetName(book.sheetEntries[index], book);
    SharedTextCells sharedTexts;
    const Links formulaLinks = links(book);
    size_t budget = 2 * stream.size() + (1 << 20);
    std::map<uint32_t, int> readOffsets;  // The sheet that has the cells of each sheet's records.
    std::vector<int> sameAs(count, -1);
    std::vector<bool> wanted(count);
    std::vector<int> waiting{firstSheet};
    wanted[firstSheet] = true;
    while (!waiting.empty()) {
        const int index = waiting.back();
        waiting.pop_back();
        const Bytes entry = book.sheetEntries[index];
        if (!isWorksheet(entry))
            continue;
        const uint32_t offset = get<uint32_t>(entry, 0);
        if (const auto [read, isNew] = readOffsets.emplace(offset, index); !isNew) {
            sameAs[index] = read->second;
            continue;
        }
        formula::Sheet& sheet = workbook.sheets[index];
        auto formulas = CellReader(book, index, sheet, sharedTexts).read(slice(stream, offset));
        if (!formulas)
            return std::nullopt;
        for (auto& [place, tokens] : *formulas) {
            const size_t cost = tokens.formula.tokens.size();
            formula::FormulaCell& cell = sheet.formulas[place];
            cell.saved = std::move(tokens.saved);
            cell.markedForRecalculation = tokens.markedForRecalculation;
            if (cost > budget) {
                cell.expression = formula::Expression{
                    formula::Unknown{"more shared formulas than the import reads of a workbook"},
                    {}};
                continue;
            }
            budget -= cost;
            cell.expression = translate(tokens.formula, formulaLinks);
            for (const int other : cell.expression ? formula::referencedSheets(*cell.expression)
                                                   : std::vector<int>()) {
                if (other >= 0 && other < std::ssize(wanted) && !wanted[other]) {
                    wanted[other] = true;
                    waiting.push_back(other);
                }
            }
        }
    }
    if (!resolveSharedTexts(book, sharedTexts, workbook.sheets))
        return std::nullopt;
    formula::redirectSheets(workbook, sameAs);
    return workbook;
}

}  // namespace vorpin::xls
