// An .xls file is a compound file, a small file system of its own. Its stream "Workbook" ("Book"
// before 1997) is a sequence of records: the workbook's own, then those of each sheet.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include <QString>

#include "editor/platform/WorkbookFormats.h"

namespace vorpin {
namespace {

using namespace std::string_view_literals;
using Bytes = std::string_view;

// As much of the part as the bytes have.
Bytes slice(Bytes bytes, size_t offset, size_t size = Bytes::npos) {
    return bytes.substr(std::min(offset, bytes.size()), size);
}

// A little-endian number; bytes past the end count as 0.
template <class Number>
Number get(Bytes bytes, size_t offset) {
    uint64_t value = 0;
    const Bytes field = slice(bytes, offset, sizeof(Number));
    for (size_t at = 0; at < field.size(); ++at)
        value |= uint64_t{static_cast<uint8_t>(field[at])} << 8 * at;
    return static_cast<Number>(value);
}

// The compound file -------------------------------------------------------------------------------

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;

// Sectors, and the table that gives the successor of each.
struct Sectors {
    Bytes data;
    size_t size = 0;
    std::string table;

    Bytes at(uint32_t sector) const { return slice(data, sector * size, size); }

    // Empty when the chain leaves the file or runs in a circle.
    std::string chain(uint32_t sector) const {
        std::string bytes;
        for (; sector != kEndOfChain; sector = get<uint32_t>(table, size_t{4} * sector)) {
            if (at(sector).empty() || bytes.size() >= data.size())
                return {};
            bytes += at(sector);
        }
        return bytes;
    }
};

std::optional<Sectors> readSectors(Bytes file) {
    constexpr size_t kSizeShift = 30, kTableSectorCount = 44, kNextIndexSector = 68;
    constexpr size_t kIndex = 76, kIndexSize = 436;
    const auto shift = get<uint16_t>(file, kSizeShift);
    if (!file.starts_with("\xD0\xCF\x11\xE0") || (shift != 9 && shift != 12))
        return std::nullopt;
    const size_t size = size_t{1} << shift;
    Sectors sectors{slice(file, size), size, {}};
    const size_t count =
        std::min<size_t>(get<uint32_t>(file, kTableSectorCount), file.size() / size);

    // The list of the table's sectors starts in the header and goes on in linked sectors.
    std::string index(slice(file, kIndex, kIndexSize));
    for (uint32_t next = get<uint32_t>(file, kNextIndexSector); index.size() < 4 * count;) {
        const Bytes sector = sectors.at(next);
        if (sector.size() != size)
            return std::nullopt;
        index += sector.substr(0, size - 4);
        next = get<uint32_t>(sector, size - 4);
    }
    for (size_t entry = 0; entry < count; ++entry)
        sectors.table += sectors.at(get<uint32_t>(index, 4 * entry));
    return sectors;
}

// The directory's entry for the workbook's stream; empty when there is none or any is damaged.
Bytes findWorkbookEntry(Bytes directory) {
    constexpr size_t kEntrySize = 128, kNameSize = 64;
    Bytes found;
    for (size_t offset = 0; offset < directory.size(); offset += kEntrySize) {
        const Bytes entry = slice(directory, offset, kEntrySize);
        const size_t nameLength = get<uint16_t>(entry, kNameSize);
        if (nameLength > kNameSize)
            return {};
        const Bytes name = slice(entry, 0, nameLength);
        if (name == "W\0o\0r\0k\0b\0o\0o\0k\0\0\0"sv ||
            (found.empty() && name == "B\0o\0o\0k\0\0\0"sv))
            found = entry;
    }
    return found;
}

// Empty when the file is damaged.
std::string readWorkbookStream(Bytes file) {
    constexpr size_t kDirectory = 48, kSmallStreamLimit = 56, kSmallTable = 60;
    constexpr size_t kEntryStart = 116, kEntryLength = 120, kSmallSectorSize = 64;
    const auto sectors = readSectors(file);
    if (!sectors)
        return {};
    const std::string directory = sectors->chain(get<uint32_t>(file, kDirectory));
    const Bytes entry = findWorkbookEntry(directory);
    const auto start = get<uint32_t>(entry, kEntryStart);
    const auto length = get<uint32_t>(entry, kEntryLength);
    if (length >= get<uint32_t>(file, kSmallStreamLimit))
        return sectors->chain(start).substr(0, length);

    // Small streams lie in the stream of the directory's first entry.
    const std::string container = sectors->chain(get<uint32_t>(directory, kEntryStart));
    const Sectors small{container, kSmallSectorSize,
                        sectors->chain(get<uint32_t>(file, kSmallTable))};
    return small.chain(start).substr(0, length);
}

// The records -------------------------------------------------------------------------------------

enum RecordType : uint16_t {
    kFormula = 0x0006,
    kEnd = 0x000A,
    kPassword = 0x002F,
    kSheetEntry = 0x0085,
    kDimensions = 0x0200,
    kBooleanOrError = 0x0205,
    kFormulaText = 0x0207,
    kBegin = 0x0809,
};

struct Record {
    uint16_t type;
    Bytes data;
};

// The records from a kBegin to its kEnd, without those of embedded charts; none when that is
// damaged.
std::vector<Record> readRecords(Bytes stream) {
    std::vector<Record> records;
    for (int depth = 0; stream.size() >= 4;) {
        const Record record{get<uint16_t>(stream, 0), slice(stream, 4, get<uint16_t>(stream, 2))};
        stream.remove_prefix(4 + record.data.size());
        depth += record.type == kBegin;
        if (depth == 0 || record.type == kPassword)
            break;
        if (depth == 1)
            records.push_back(record);
        if (record.type == kEnd && --depth == 0)
            return records;
    }
    return {};
}

Worksheet::Value formulaText(Bytes data, bool hasUnicode) {
    const size_t length = get<uint16_t>(data, 0);
    const size_t width = hasUnicode && get<uint8_t>(data, 2) % 2 == 1 ? 2 : 1;
    const Bytes characters = slice(data, hasUnicode ? 3 : 2, length * width);
    if (characters.size() != length * width)
        return Worksheet::Error{};
    std::u16string text;
    for (size_t offset = 0; offset < characters.size(); offset += width)
        text += get<char16_t>(slice(characters, offset, width), 0);
    return QString::fromStdU16String(text).toStdString();
}

// A text result is an error here; it follows in a record of its own.
Worksheet::Value formulaResult(Bytes result) {
    constexpr uint16_t kNoNumber = 0xFFFF;
    constexpr uint8_t kBoolean = 1, kEmptyText = 3;
    if (get<uint16_t>(result, 6) != kNoNumber)
        return std::bit_cast<double>(get<uint64_t>(result, 0));
    if (get<uint8_t>(result, 0) == kBoolean)
        return get<uint8_t>(result, 2) ? 1.0 : 0.0;
    if (get<uint8_t>(result, 0) == kEmptyText)
        return "";
    return Worksheet::Error{};
}

Worksheet::Value booleanOrError(Bytes value) {
    if (get<uint8_t>(value, 1) != 0)
        return Worksheet::Error{};
    return get<uint8_t>(value, 0) ? 1.0 : 0.0;
}

// The format of 1997 brought Unicode and wider row numbers.
bool isSince1997(const std::vector<Record>& records) {
    return get<uint16_t>(records.front().data, 0) >= 0x0600;
}

// Whether the sheet is whole and claims no more cells than the format has.
bool isSound(const std::vector<Record>& records) {
    constexpr uint32_t kMaxRows = 65536, kMaxColumns = 256;
    const auto fits = [&](const Record& record) {
        if (record.type != kDimensions)
            return true;
        if (!isSince1997(records))
            return get<uint16_t>(record.data, 6) <= kMaxColumns;
        return get<uint32_t>(record.data, 4) <= kMaxRows &&
               get<uint16_t>(record.data, 10) <= kMaxColumns;
    };
    return !records.empty() && std::all_of(records.begin(), records.end(), fits);
}

void storeResults(const std::vector<Record>& records, Worksheet& sheet) {
    constexpr size_t kCellValue = 6;
    Bytes cell;
    const auto store = [&](Worksheet::Value value) {
        sheet.set(get<uint16_t>(cell, 0), get<uint16_t>(cell, 2), std::move(value));
    };
    for (const Record& record : records) {
        if (record.type == kFormula || record.type == kBooleanOrError) {
            cell = record.data;
            const Bytes value = slice(cell, kCellValue);
            store(record.type == kFormula ? formulaResult(value) : booleanOrError(value));
        } else if (record.type == kFormulaText) {
            store(formulaText(record.data, isSince1997(records)));
        }
    }
}

}  // namespace

std::optional<int> readXlsFormulas(std::string_view file, Worksheet& sheet) {
    constexpr size_t kSheetKind = 5;
    constexpr uint8_t kWorksheet = 0;
    const std::string stream = readWorkbookStream(file);
    std::optional<int> firstWorksheet;
    int position = 0;
    for (const Record& record : readRecords(stream)) {
        if (record.type != kSheetEntry)
            continue;
        const auto records = readRecords(slice(stream, get<uint32_t>(record.data, 0)));
        const bool isWorksheet = get<uint8_t>(record.data, kSheetKind) == kWorksheet;
        if (isWorksheet && !isSound(records))
            return std::nullopt;
        if (isWorksheet && !firstWorksheet) {
            storeResults(records, sheet);
            firstWorksheet = position;
        }
        ++position;
    }
    return firstWorksheet;
}

}  // namespace vorpin
