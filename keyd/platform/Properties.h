#pragma once

#include <string>
#include <string_view>

namespace keyd {

// A system property, or `fallback` when it is unset or empty. Properties live in the environment:
// "ro.qkvd.session" is RO_QKVD_SESSION.
std::string property_get(std::string_view name, std::string_view fallback);

}  // namespace keyd
