#pragma once

namespace vorpin::test {

// Moves this process, and the programs it starts from now on, into a new user and network namespace
// in which it is root and loopback is the only interface. Each call gives a fresh network. The
// process must have a single thread. Throws when the kernel refuses.
void enterNetworkNamespace();

}  // namespace vorpin::test
