/*
 * Builds and reads single entries in the kernel's binary layout, in which a target header and its
 * data follow the arpt_entry. The readers hand out views into the entry itself, so these last only
 * as long as its bytes stay in place. The writers overwrite data of a fixed size and rely on the
 * caller to have checked that the target is large enough and the name short enough.
 */
#include "arprules/Entry.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace arprules {
namespace {

constexpr size_t kErrorTargetSize = XT_ALIGN(sizeof(xt_error_target));
// Ties kChainNameSize to the real layout: the 30 declared bytes and 2 of padding make 32. If they
// differed, setChainName could write past the target.
static_assert(kErrorTargetSize == sizeof(xt_entry_target) + kChainNameSize);

constexpr std::array<NamedVerdict, 4> kVerdicts{{
    {kAccept, "ACCEPT", "NF_ACCEPT"},
    {kDrop, "DROP", "NF_DROP"},
    {kQueue, "QUEUE", "NF_QUEUE"},
    {kReturn, "RETURN", "RETURN"},
}};

std::string_view boundedText(const void* field, size_t size) {
    const auto* text = static_cast<const char*>(field);
    return {text, strnlen(text, size)};
}

unsigned char* writableData(arpt_entry& entry) {
    return reinterpret_cast<unsigned char*>(&targetOf(entry) + 1);
}

// Adds an entry that matches every packet.
arpt_entry& appendEntry(Bytes& block, std::string_view targetName, size_t targetSize) {
    const size_t offset = block.size();
    // The new bytes are zero, which leaves each address and interface mask empty and terminates
    // the target name. Growing the block may move it, so references to earlier entries are invalid
    // from here on.
    block.resize(offset + sizeof(arpt_entry) + targetSize);
    arpt_entry& entry = entryAt(block, offset);
    entry.target_offset = sizeof(arpt_entry);
    entry.next_offset = sizeof(arpt_entry) + targetSize;
    targetOf(entry).u.user.target_size = targetSize;
    targetName.copy(targetOf(entry).u.user.name, targetName.size());
    return entry;
}

}  // namespace

const NamedVerdict* findVerdict(std::string_view name) {
    const auto* found = std::ranges::find(kVerdicts, name, &NamedVerdict::name);
    return found == kVerdicts.end() ? nullptr : found;
}

const NamedVerdict* findVerdict(int value) {
    const auto* found = std::ranges::find(kVerdicts, value, &NamedVerdict::value);
    return found == kVerdicts.end() ? nullptr : found;
}

std::span<const unsigned char> targetData(const arpt_entry& entry) {
    const xt_entry_target& target = targetOf(entry);
    return {reinterpret_cast<const unsigned char*>(&target + 1),
            target.u.user.target_size - sizeof target};
}

std::string_view storedName(const arpt_entry& entry) {
    const auto& name = targetOf(entry).u.user.name;
    return boundedText(name, sizeof name);
}

std::optional<int> verdictOf(const arpt_entry& entry) {
    if (targetOf(entry).u.user.name[0] != '\0')
        return std::nullopt;
    int verdict = 0;
    // Copied bytewise, since the data is only a run of bytes to the type system.
    std::memcpy(&verdict, targetData(entry).data(), sizeof verdict);
    return verdict;
}

void set_verdict(arpt_entry& entry, int verdict) {
    std::memcpy(writableData(entry), &verdict, sizeof verdict);
}

bool isErrorNode(const arpt_entry& entry) {
    // The size includes the terminating zero, so a longer name that merely begins like the error
    // target's does not match.
    return std::memcmp(targetOf(entry).u.user.name, XT_ERROR_TARGET, sizeof XT_ERROR_TARGET) == 0;
}

std::string_view chainName(const arpt_entry& head) {
    return boundedText(targetData(head).data(), kChainNameSize);
}

void setChainName(arpt_entry& head, std::string_view name) {
    // The new name may be a part of the old one.
    std::array<char, kChainNameSize> field{};
    // The name must be shorter than the field. The zeros behind it terminate it and wipe what is
    // left of a longer old name.
    name.copy(field.data(), name.size());
    std::ranges::copy(field, writableData(head));
}

Bytes emptyChain(std::string_view name) {
    Bytes block;
    // The name is written before the second append, which may move the head.
    setChainName(appendEntry(block, XT_ERROR_TARGET, kErrorTargetSize), name);
    set_verdict(appendEntry(block, XT_STANDARD_TARGET, kStandardTargetSize), kReturn);
    return block;
}

}  // namespace arprules
