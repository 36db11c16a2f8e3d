#pragma once

#include <memory>
#include <new>
#include <utility>

#include "arprules/Errors.h"
#include "arprules/Handle.h"

// What the exported functions have in common.
namespace arprules {

// Runs the call and turns a lack of memory, the only exception there is, into a failure.
template <typename Call>
auto guarded(Call call, int noMemory = ENOMEM) noexcept -> decltype(call()) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return fail<decltype(call())>(noMemory);
    }
}

// The same for a call on a handle. The null that a failed init or a commit leaves gives EINVAL.
template <typename Handle, typename Call>
auto withHandle(Handle* handle, Call call, int noMemory = ENOMEM) noexcept {
    if (!handle)
        return fail<decltype(call(*handle))>(EINVAL);
    return guarded([&] { return call(*handle); }, noMemory);
}

// Runs an edit, which either succeeds or changes nothing, on behalf of an exported function.
template <typename Edit>
bool change(Api function, arptc_handle* handle, Edit edit) noexcept {
    arptc_fn = function;
    if (!withHandle(handle, edit))
        return false;
    handle->set_changed();
    return true;
}

// The same for an edit that adds entries, after which the caller gets a new handle.
template <typename Edit>
bool changeIntoNewHandle(Api function, arptc_handle** variable, Edit edit) noexcept {
    std::unique_ptr<arptc_handle> successor;
    const bool changed = change(function, *variable, [&](arptc_handle& handle) {
        successor = std::make_unique<arptc_handle>();
        return edit(handle);
    });
    if (changed) {
        *successor = std::move(**variable);
        delete std::exchange(*variable, successor.release());
    }
    return changed;
}

}  // namespace arprules
