/*
 * Prints a table in readable form on standard output: first the header with its hooks and
 * underflows, then the entries in table order. Each entry shows its match, its counters and a
 * target line that depends on the kind of target. Nothing is modified, and a null handle prints
 * nothing.
 */
#include <cstdio>

#include "arprules/Boundary.h"

using namespace arprules;

namespace {

constexpr const char* kVersion = "0.0.0";

// The address is stored in network order, so its bytes in memory are already in the order of the
// dotted form, whatever the host's byte order.
void dumpDotted(const in_addr& address, char end) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    std::printf("%u.%u.%u.%u%c", bytes[0], bytes[1], bytes[2], bytes[3], end);
}

void dumpAddress(const char* label, const in_addr& address, const in_addr& mask) {
    std::printf("%s IP: ", label);
    dumpDotted(address, '/');
    dumpDotted(mask, '\n');
}

// The name may fill its field.
void dumpInterface(const char* label, const char* name, std::span<const unsigned char> mask) {
    std::printf("%s `%.*s'/", label, IFNAMSIZ, name);
    // One character for each mask byte: a mask that covers "eth0" and its terminating zero gives
    // five X, then dots for the bytes that are not compared.
    for (const unsigned char byte : mask)
        std::putchar(byte != 0 ? 'X' : '.');
}

void dumpTarget(const arpt_entry& entry) {
    std::printf("Target name: `%s' [%u]\n", storedName(entry).data(),
                targetOf(entry).u.user.target_size);
    // A verdict of -2 is kAccept and prints NF_ACCEPT; a negative value missing from the table of
    // verdicts prints UNKNOWN. Zero and above are jump offsets. An extension target has neither a
    // verdict nor a chain name, so its name line is all that appears.
    const auto verdict = verdictOf(entry);
    if (verdict && *verdict < 0) {
        const NamedVerdict* named = findVerdict(*verdict);
        std::printf("verdict=%s\n", named ? named->dumpName : "UNKNOWN");
    } else if (verdict) {
        std::printf("verdict=%u\n", static_cast<unsigned>(*verdict));
    } else if (isErrorNode(entry)) {
        std::printf("error=`%s'\n", chainName(entry).data());
    }
}

void dump_entry(const Table& table, size_t index) {
    const arpt_entry& entry = table.index2entry(index);
    const arpt_arp& match = entry.arp;
    std::printf("Entry %zu (%u):\n", index, table.index2offset(index));
    dumpAddress("SRC", match.src, match.smsk);
    dumpAddress("DST", match.tgt, match.tmsk);
    dumpInterface("Interface:", match.iniface, match.iniface_mask);
    dumpInterface("to", match.outiface, match.outiface_mask);
    std::printf("Flags: %02X\n", match.flags);
    std::printf("Invflags: %02X\n", match.invflags);
    std::printf("Counters: %llu packets, %llu bytes\n\n", entry.counters.pcnt, entry.counters.bcnt);
    dumpTarget(entry);
    std::putchar('\n');
}

void dumpTable(const Table& table) {
    const arpt_getinfo& info = table.table_info();
    std::printf("libarprules v%s.  %zu entries, %zu bytes.\n", kVersion, table.entry_count(),
                table.entries().size());
    std::printf("Table `%s'\n", info.name);
    // Hooks and underflows are byte offsets, to be matched with the number in parentheses behind
    // an entry's index.
    std::printf("Hooks: in/out = %u/%u\n", info.hook_entry[NF_ARP_IN], info.hook_entry[NF_ARP_OUT]);
    std::printf("Underflows: in/out = %u/%u\n", info.underflow[NF_ARP_IN],
                info.underflow[NF_ARP_OUT]);
    for (size_t index = 0; index < table.entry_count(); ++index)
        dump_entry(table, index);
}

}  // namespace

// The result is 0 in either case and tells the caller nothing about success.
int dump_entries(const arptc_handle* handle) {
    if (handle)
        dumpTable(handle->table);
    return 0;
}
