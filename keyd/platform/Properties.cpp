#include "keyd/platform/Properties.h"

#include <cctype>
#include <cstdlib>

namespace keyd {

std::string property_get(std::string_view name, std::string_view fallback) {
    std::string variable;
    for (const unsigned char c : name)
        variable += c == '.' ? '_' : static_cast<char>(std::toupper(c));
    const char* value = std::getenv(variable.c_str());
    return std::string(value && *value ? value : fallback);
}

}  // namespace keyd
