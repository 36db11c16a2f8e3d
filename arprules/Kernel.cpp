#include "arprules/Kernel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "arprules/Errors.h"

namespace arprules {
namespace {

int sockfd = -1;

bool getOption(int option, void* record, socklen_t size) {
    return getsockopt(sockfd, IPPROTO_IP, option, record, &size) == 0;
}

// A record that begins with a table's name and ends in an array of any length.
template <typename Header>
class Request {
public:
    Request(const arpt_getinfo& table, size_t arraySize) : m_bytes(sizeof(Header) + arraySize) {
        std::ranges::copy(table.name, header().name);
    }

    Header& header() { return *reinterpret_cast<Header*>(m_bytes.data()); }
    std::span<unsigned char> array() { return std::span(m_bytes).subspan(sizeof(Header)); }

    bool get(int option) { return getOption(option, m_bytes.data(), m_bytes.size()); }
    bool set(int option) const {
        return setsockopt(sockfd, IPPROTO_IP, option, m_bytes.data(), m_bytes.size()) == 0;
    }

private:
    Bytes m_bytes;
};

// The kernel hands back the last counters of the table that it gives up.
bool replaceEntries(const Table& table, std::span<xt_counters> oldCounters) {
    const arpt_getinfo& info = table.table_info();
    Request<arpt_replace> request(info, table.entries().size());
    arpt_replace& replace = request.header();
    replace.valid_hooks = info.valid_hooks;
    replace.num_entries = table.entry_count();
    replace.size = table.entries().size();
    std::ranges::copy(info.hook_entry, replace.hook_entry);
    std::ranges::copy(info.underflow, replace.underflow);
    replace.num_counters = oldCounters.size();
    replace.counters = oldCounters.data();
    std::ranges::copy(table.entries(), request.array().begin());
    return request.set(ARPT_SO_SET_REPLACE);
}

}  // namespace

bool reopenSocket() {
    if (sockfd != -1)
        close(sockfd);
    sockfd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW);
    return sockfd != -1;
}

int currentSocket() {
    return sockfd;
}

std::optional<Table> readTable(std::string_view name) {
    arpt_getinfo info{};
    if (name.size() >= sizeof info.name)
        return fail<std::optional<Table>>(EINVAL);
    name.copy(info.name, name.size());
    if (!getOption(ARPT_SO_GET_INFO, &info, sizeof info))
        return std::nullopt;

    Request<arpt_get_entries> request(info, info.size);
    request.header().size = info.size;
    if (!request.get(ARPT_SO_GET_ENTRIES))
        return std::nullopt;
    return Table(info, Bytes(request.array().begin(), request.array().end()));
}

bool writeTable(const Table& table) {
    // Allocated first: once the entries are replaced, a lack of memory would lose the counters.
    std::vector<xt_counters> oldCounters(table.table_info().num_entries);
    Request<xt_counters_info> request(table.table_info(),
                                      table.entry_count() * sizeof(xt_counters));
    if (!replaceEntries(table, oldCounters))
        return false;

    request.header().num_counters = table.entry_count();
    for (size_t index = 0; index < table.entry_count(); ++index)
        request.header().counters[index] = table.committedCounters(index, oldCounters);
    // The new table is live, so the commit is done even when the kernel refuses the counters, as it
    // does when another program replaced the table in between. Reporting a failure would make the
    // caller apply the same change again.
    request.set(ARPT_SO_SET_ADD_COUNTERS);
    return true;
}

}  // namespace arprules
