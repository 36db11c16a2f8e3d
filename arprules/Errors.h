#pragma once

#include <cerrno>

// Inside the library, as at its interface, a function that fails has set errno.
namespace arprules {

// The functions that record themselves for arptc_strerror.
enum class Api {
    None,
    Init,
    InsertEntry,
    ReplaceEntry,
    AppendEntry,
    DeleteEntry,
    DeleteNumEntry,
    FlushEntries,
    CheckPacket,
    CreateChain,
    DeleteChain,
    RenameChain,
    SetPolicy,
    ZeroEntries,
    ReadCounter,
    ZeroCounter,
    SetCounter,
    Commit,
    // arptc_init, refusing a name that no table can have before it asks the kernel.
    InitTableName,
};

// The one that was entered last.
extern Api arptc_fn;

// Sets errno and gives the failure value: false, null or nothing.
template <typename Result = bool>
Result fail(int error) {
    errno = error;
    return {};
}

// Writes a line about a table that breaks the layout rules to standard error and sets EUCLEAN.
[[gnu::format(printf, 1, 2)]] void reportInconsistency(const char* format, ...);

}  // namespace arprules
