#include "keyd/Salt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "keyd/Descriptor.h"
#include "keyd/Settings.h"

namespace keyd {
namespace {

// Random bytes, but for the marker.
using Record = std::array<uint8_t, 50>;
constexpr size_t kSaltAt = 2;
constexpr size_t kMarkerAt = 34;

// With another marker every device would replace its record and lose its keys.
constexpr std::string_view kMarker = "KEYDSALT";

// A new record is the start of this many random bytes.
constexpr size_t kRandomBytes = 128;

Record gSaltSession;

void require(bool succeeded) {
    if (!succeeded)
        std::exit(EXIT_FAILURE);
}

Descriptor openAtRecord() {
    Descriptor file(open(gkey_loc.c_str(), O_RDWR | O_CREAT, S_IRUSR | S_IWUSR));
    require(file.valid() && lseek64(file.get(), goffset, SEEK_SET) >= 0);
    return file;
}

bool hasMarker(const Record& record) {
    const auto text = record.begin() + kMarkerAt;
    const auto end = std::find(text, record.end(), 0);
    return std::search(text, end, kMarker.begin(), kMarker.end()) != end;
}

// Only the end of the file means "no record". A short read may be the good half of a record whose
// other half cannot be read, and replacing that record would change every key.
std::optional<Record> readRecord() {
    const Descriptor file = openAtRecord();
    Record record;
    for (size_t filled = 0; filled < record.size();) {
        const ssize_t count = read(file.get(), &record[filled], record.size() - filled);
        require(count >= 0);
        if (count == 0)
            return std::nullopt;
        filled += count;
    }
    return hasMarker(record) ? std::optional(record) : std::nullopt;
}

// A new file outlives a power cut only once its folder is synced. A folder that the daemon may not
// read, or whose file system does not sync folders, has to do without.
bool syncFolder() {
    std::error_code error;
    const auto path = std::filesystem::canonical(gkey_loc, error).parent_path();
    const Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY));
    return !folder.valid() || fsync(folder.get()) == 0 || errno == EINVAL;
}

bool storeRecord(const Record& record) {
    const Descriptor file = openAtRecord();
    return write(file.get(), record.data(), record.size()) == std::ssize(record) &&
           fsync(file.get()) == 0 && syncFolder();
}

Record createRecord() {
    std::array<uint8_t, kRandomBytes> random;
    fillRandom(random);
    Record record;
    std::copy_n(random.begin(), record.size(), record.begin());
    std::copy(kMarker.begin(), kMarker.end(), record.begin() + kMarkerAt);
    if (!storeRecord(record)) {
        // The next daemon must not take a record that is only in the cache for a stored one.
        storeRecord(Record{});
        std::exit(EXIT_FAILURE);
    }
    return record;
}

}  // namespace

bool checkSaltData() {
    return readRecord().has_value();
}

void genSaltSession() {
    if (!checkSaltData())
        createRecord();
}

void setupSessionSalt() {
    // One read both tests and loads, so the record cannot change in between.
    const std::optional<Record> record = readRecord();
    gSaltSession = record ? *record : createRecord();
}

std::span<const uint8_t, kKeySize> sessionSalt() {
    return std::span(gSaltSession).subspan<kSaltAt, kKeySize>();
}

}  // namespace keyd
