// An .xls file is a compound file, a small file system of its own, in sectors of a size that it
// names. Every read is bounded by the bytes that the file has.

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <vector>

#include "editor/workbook/Readers.h"

namespace vorpin::xls {
namespace {

using namespace std::string_view_literals;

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

// The directory's entries by their names, for those in the root storage itself. The entries of a
// storage form a tree through their left and right links, from the storage's child. Entries in
// storages below, such as an embedded object's own "Workbook", are not among them.
class Directory {
public:
    explicit Directory(Bytes entries) : m_entries(entries) {}

    // Nothing when the directory is damaged, in any of its entries.
    std::optional<std::map<std::string, Bytes, std::less<>>> rootEntries() const {
        constexpr size_t kChild = 76, kLeft = 68, kRight = 72;
        constexpr uint32_t kNone = 0xFFFFFFFF;
        std::map<std::string, Bytes, std::less<>> found;
        std::vector<bool> seen(m_entries.size() / kEntrySize);
        for (size_t index = 0; index < seen.size(); ++index) {
            if (!nameOf(entry(index)))
                return std::nullopt;
        }
        if (seen.empty())
            return std::nullopt;
        seen[0] = true;  // The root storage's own entry.
        std::vector<uint32_t> waiting{get<uint32_t>(entry(0), kChild)};
        while (!waiting.empty()) {
            const uint32_t index = waiting.back();
            waiting.pop_back();
            if (index == kNone)
                continue;
            if (index >= seen.size() || seen[index])
                return std::nullopt;
            seen[index] = true;
            const Bytes at = entry(index);
            found.emplace(*nameOf(at), at);
            waiting.push_back(get<uint32_t>(at, kLeft));
            waiting.push_back(get<uint32_t>(at, kRight));
        }
        return found;
    }

    Bytes entry(size_t index) const { return slice(m_entries, index * kEntrySize, kEntrySize); }

private:
    static constexpr size_t kEntrySize = 128;

    // The name in UTF-16, with its terminating zero; nothing when it does not fit.
    static std::optional<std::string> nameOf(Bytes entry) {
        constexpr size_t kNameSize = 64;
        const size_t length = get<uint16_t>(entry, kNameSize);
        if (length > kNameSize || entry.size() < kNameSize)
            return std::nullopt;
        return std::string(slice(entry, 0, length));
    }

    Bytes m_entries;
};

bool isStream(Bytes entry) {
    constexpr size_t kType = 66;
    constexpr uint8_t kStream = 2;
    return get<uint8_t>(entry, kType) == kStream;
}

}  // namespace

std::optional<std::string> readWorkbookStream(Bytes file, std::string& cause) {
    constexpr size_t kDirectory = 48, kSmallStreamLimit = 56, kSmallTable = 60;
    constexpr size_t kEntryStart = 116, kEntryLength = 120, kSmallSectorSize = 64;
    const auto sectors = readSectors(file);
    if (!sectors) {
        cause = file.starts_with("\xD0\xCF\x11\xE0") ? kDamagedFile : kNoWorkbook;
        return std::nullopt;
    }
    const std::string entries = sectors->chain(get<uint32_t>(file, kDirectory));
    const Directory directory(entries);
    const auto root = directory.rootEntries();
    if (!root) {
        cause = kDamagedFile;
        return std::nullopt;
    }
    // An .xlsx file with a password is kept in a compound file of its own.
    if (root->contains("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0\0\0"sv)) {
        cause = kProtectedWorkbook;
        return std::nullopt;
    }
    auto found = root->find("W\0o\0r\0k\0b\0o\0o\0k\0\0\0"sv);
    if (found == root->end() || !isStream(found->second))
        found = root->find("B\0o\0o\0k\0\0\0"sv);
    if (found == root->end() || !isStream(found->second)) {
        cause = kNoWorkbook;
        return std::nullopt;
    }
    const Bytes entry = found->second;
    const auto start = get<uint32_t>(entry, kEntryStart);
    const auto length = get<uint32_t>(entry, kEntryLength);
    std::string stream;
    if (length >= get<uint32_t>(file, kSmallStreamLimit)) {
        stream = sectors->chain(start);
    } else {
        // Small streams lie in the stream of the directory's first entry.
        const std::string container =
            sectors->chain(get<uint32_t>(directory.entry(0), kEntryStart));
        const Sectors small{container, kSmallSectorSize,
                            sectors->chain(get<uint32_t>(file, kSmallTable))};
        stream = small.chain(start);
    }
    if (stream.size() < length) {
        cause = kDamagedFile;
        return std::nullopt;
    }
    stream.resize(length);
    return stream;
}

}  // namespace vorpin::xls
