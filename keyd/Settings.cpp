#include "keyd/Settings.h"

#include <arpa/inet.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "keyd/Fatal.h"
#include "keyd/platform/Properties.h"

namespace keyd {
namespace {

constexpr size_t kDefaultKeyLength = 27;

// More than a valid secrets file holds, so that a longer one is refused without reading it all.
constexpr size_t kSecretsLimit = 128;

std::string readSecrets(const std::string& path) {
    std::string text(kSecretsLimit, '\0');
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file)
        text.resize(std::fread(text.data(), 1, text.size(), file));
    if (!file || std::ferror(file))
        fatal("cannot read the secrets file " + path + ": " + std::strerror(errno));
    std::fclose(file);
    return text;
}

bool parseKey(std::string_view digits, Block& key) {
    if (digits.size() != 2 * key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const char* pair = digits.data() + 2 * i;
        if (std::from_chars(pair, pair + 2, key[i], 16).ptr != pair + 2)
            return false;
    }
    return true;
}

bool isDefaultKeyText(std::string_view text) {
    return text.size() == kDefaultKeyLength &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
}

void loadSecrets(const std::string& path) {
    if (path.empty())
        fatal("the property ro.qkvd.secrets must name the secrets file");
    std::istringstream lines(readSecrets(path));
    std::string line;
    if (!std::getline(lines, line) || !parseKey(line, temp_key))
        fatal(path + ":1: the first-stage key must be 32 hexadecimal digits");
    if (!std::getline(lines, gDefaultKeyText) || !isDefaultKeyText(gDefaultKeyText))
        fatal(path + ":2: the default key text must be 27 upper-case letters");
    if (std::getline(lines, line))
        fatal(path + ":3: the secrets file must have only two lines");
}

}  // namespace

void loadSettings() {
    gkey_loc = property_get("ro.qkvd.session", "/data/misc/velk");
    goffset = std::atoi(property_get("ro.qkvd.offset", "0").c_str());
    const std::string address = property_get("ro.qkvd.address", "0.0.0.0");
    if (inet_pton(AF_INET, address.c_str(), &gAddress) != 1)
        fatal("the property ro.qkvd.address is not an IPv4 address: " + address);
    loadSecrets(property_get("ro.qkvd.secrets", ""));
}

}  // namespace keyd
