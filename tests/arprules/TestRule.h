#pragma once

#include <arprules.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace arprules::test {

// A rule as a caller builds it, in memory of exactly its size. The id tells rules apart: it is
// stored as a hardware address that no mask selects, so the rule still matches every packet.
class TestRule {
public:
    explicit TestRule(const std::string& targetName, uint32_t id = 0, size_t dataSize = sizeof(int))
        : m_bytes(XT_ALIGN(sizeof(arpt_entry) + sizeof(xt_entry_target) + dataSize)) {
        std::memcpy(entry()->arp.src_devaddr.addr, &id, sizeof id);
        entry()->target_offset = sizeof(arpt_entry);
        entry()->next_offset = m_bytes.size();
        target().u.user.target_size = m_bytes.size() - sizeof(arpt_entry);
        std::memcpy(&m_bytes[sizeof(arpt_entry) + offsetof(xt_entry_target, u.user.name)],
                    targetName.data(), targetName.size());
    }

    static uint32_t idOf(const arpt_entry& rule) {
        uint32_t id = 0;
        std::memcpy(&id, rule.arp.src_devaddr.addr, sizeof id);
        return id;
    }

    arpt_entry* entry() { return reinterpret_cast<arpt_entry*>(m_bytes.data()); }
    xt_entry_target& target() { return *reinterpret_cast<xt_entry_target*>(entry() + 1); }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(&target() + 1); }
    const std::vector<unsigned char>& bytes() const { return m_bytes; }

    // A mask for arptc_delete_entry.
    std::vector<unsigned char> mask(unsigned char bits = 0xFF) const {
        return std::vector<unsigned char>(m_bytes.size(), bits);
    }

private:
    std::vector<unsigned char> m_bytes;
};

}  // namespace arprules::test
