// The two ends of a handle's life.

#include <string_view>

#include "arprules/Boundary.h"
#include "arprules/Kernel.h"

using namespace arprules;

namespace {

// The kernel's EINVAL tells of a module of another version; this one is the caller's.
bool nameFits(std::string_view table) {
    if (table.size() < sizeof(arpt_getinfo::name))
        return true;
    arptc_fn = Api::InitTableName;
    return fail(EINVAL);
}

}  // namespace

arptc_handle* arptc_init(const char* table) {
    arptc_fn = Api::Init;
    if (!reopenSocket() || !nameFits(table))
        return nullptr;
    return guarded([&]() -> arptc_handle* {
        auto snapshot = readTable(table);
        if (!snapshot)
            return nullptr;
        auto* handle = new arptc_handle;
        handle->table = std::move(*snapshot);
        return handle;
    });
}

int arptc_commit(arptc_handle** handle) {
    arptc_fn = Api::Commit;
    const bool written = withHandle(*handle, [](const arptc_handle& self) {
        return !self.modified() || writeTable(self.table);
    });
    if (written)
        delete std::exchange(*handle, nullptr);
    return written;
}

int arptc_get_raw_socket() {
    return currentSocket();
}
