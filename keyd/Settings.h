#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>

#include "keyd/platform/SfzCrypto.h"

namespace keyd {

inline std::string gkey_loc;  // The path of the salt file.
inline int32_t goffset;       // Where the salt record lies in it.
inline in_addr gAddress;      // The address to listen on.

// The deployment's secrets. They must never appear in a message.
inline Block temp_key;               // The key of the first derivation stage.
inline std::string gDefaultKeyText;  // The answer to a request that asks for no derived key.

// Fills the values above from the properties and the secrets file, or ends the daemon saying why.
void loadSettings();

}  // namespace keyd
