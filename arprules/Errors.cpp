/*
 * Turns an errno value into a message that suits the function that failed. Exported functions that
 * change or load something record themselves in arptc_fn, and arptc_strerror searches a table for
 * the first row that fits both that function and the error. Errors without a row get the text of
 * the C library.
 */
#include "arprules/Errors.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>

#include "arprules/include/arprules.h"

namespace arprules {
namespace {

// An empty function makes the row fit whichever call was recorded.
struct Message {
    std::optional<Api> function;
    int error;
    const char* text;
};

// Rows with this must stay behind those for a single function, or they would hide them. ENOENT
// after SetPolicy gives "Bad built-in chain name", while after RenameChain it falls through to the
// last row.
constexpr std::nullopt_t kAny = std::nullopt;

// The first row that fits is used.
constexpr Message kMessages[] = {
    {Api::Init, EPERM, "Permission denied (you must be root)"},
    {Api::Init, EINVAL, "Module is wrong version"},
    {Api::InitTableName, EINVAL, "Table name too long (at most 31 characters)"},
    {Api::Init, ENOENT, "Table does not exist (do you need to insmod?)"},
    {Api::DeleteChain, ENOTEMPTY, "Chain is not empty"},
    {Api::DeleteChain, EINVAL, "Can't delete built-in chain"},
    {Api::DeleteChain, EMLINK, "Can't delete chain with references left"},
    {Api::CreateChain, EEXIST, "Chain already exists"},
    {Api::InsertEntry, E2BIG, "Index of insertion too big"},
    {Api::ReplaceEntry, E2BIG, "Index of replacement too big"},
    {Api::DeleteNumEntry, E2BIG, "Index of deletion too big"},
    {Api::ReadCounter, E2BIG, "Index of counter too big"},
    {Api::ZeroCounter, E2BIG, "Index of counter too big"},
    {Api::InsertEntry, ELOOP, "Loop found in table"},
    {Api::InsertEntry, EINVAL, "Target problem"},
    {Api::CheckPacket, EINVAL, "Bad arguments (does that interface exist?)"},
    {Api::CheckPacket, ENOSYS, "Checking will most likely never get implemented"},
    {Api::DeleteEntry, ENOENT, "Bad rule (does a matching rule exist in that chain?)"},
    {Api::SetPolicy, ENOENT, "Bad built-in chain name"},
    {Api::SetPolicy, EINVAL, "Bad policy name"},
    {Api::Commit, EPERM, "Permission denied (you must be root)"},
    {Api::Commit, ELOOP, "Loop found in table"},
    {Api::Commit, EINVAL, "Table refused (bad rule or target, or chain name over 29 characters?)"},
    {Api::Commit, EAGAIN, "Table changed by another program since the snapshot"},
    {kAny, 0, "Incompatible with this kernel"},
    {kAny, ENOPROTOOPT, "wardhouse who? (do you need to insmod?)"},
    {kAny, ENOSYS, "Will be implemented real soon.  I promise ;)"},
    {kAny, ENOMEM, "Memory allocation problem"},
    {kAny, ENOENT, "No chain/target/match by that name"},
};

}  // namespace

// One variable for all handles, so a message must be fetched before another recording function is
// called.
Api arptc_fn = Api::None;

void reportInconsistency(const char* format, ...) {
    va_list values;
    va_start(values, format);
    std::vfprintf(stderr, format, values);
    va_end(values);
    // Set last, because writing the message may itself change errno.
    errno = EUCLEAN;
}

}  // namespace arprules

using namespace arprules;

const char* arptc_strerror(int error) {
    for (const Message& message : kMessages) {
        if (message.error == error && (message.function == kAny || message.function == arptc_fn))
            return message.text;
    }
    // EEXIST after RenameChain ends up here, for example, as only CreateChain has a row for it.
    return std::strerror(error);
}
