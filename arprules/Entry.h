#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "arprules/include/arprules.h"

// One entry in the kernel's form: an arpt_entry with its target behind it.
namespace arprules {

// Entries back to back. The allocator aligns them well enough for arpt_entry.
using Bytes = std::vector<unsigned char>;

inline constexpr size_t kStandardTargetSize = XT_ALIGN(sizeof(xt_standard_target));

// The kernel declares 30 bytes for the name; the padding behind them is used too.
inline constexpr size_t kChainNameSize = 32;

// A negative verdict ends the chain; any other is the offset of the entry to go on with.
inline constexpr int kDrop = -NF_DROP - 1;
inline constexpr int kAccept = -NF_ACCEPT - 1;
inline constexpr int kQueue = -NF_QUEUE - 1;
inline constexpr int kReturn = XT_RETURN;

struct NamedVerdict {
    int value;
    const char* name;
    const char* dumpName;
};

// The negative verdict with that name or value, or null.
const NamedVerdict* findVerdict(std::string_view name);
const NamedVerdict* findVerdict(int value);

// The entry that starts at the offset.
inline arpt_entry& entryAt(Bytes& bytes, size_t offset) {
    return *reinterpret_cast<arpt_entry*>(&bytes[offset]);
}
inline const arpt_entry& entryAt(const Bytes& bytes, size_t offset) {
    return *reinterpret_cast<const arpt_entry*>(&bytes[offset]);
}

// The header of the entry's target.
inline const xt_entry_target& targetOf(const arpt_entry& entry) {
    return *reinterpret_cast<const xt_entry_target*>(reinterpret_cast<const char*>(&entry) +
                                                     entry.target_offset);
}
inline xt_entry_target& targetOf(arpt_entry& entry) {
    return *arpt_get_target(&entry);
}

// The bytes of the target behind its header.
std::span<const unsigned char> targetData(const arpt_entry& entry);

// The name in the target's header: empty for a standard target.
std::string_view storedName(const arpt_entry& entry);

// The verdict of a standard target; nothing for any other.
std::optional<int> verdictOf(const arpt_entry& entry);

// Writes the verdict of a target that has the size of a standard one.
void set_verdict(arpt_entry& entry, int verdict);

// Whether the entry carries the error target, as a user chain's head and the table's last do.
bool isErrorNode(const arpt_entry& entry);

// The chain name in an error node, which is zero-terminated there.
std::string_view chainName(const arpt_entry& head);

// Stores a name shorter than kChainNameSize in an error node.
void setChainName(arpt_entry& head, std::string_view name);

// The two entries of a user chain without rules: its head and its RETURN.
Bytes emptyChain(std::string_view name);

}  // namespace arprules
