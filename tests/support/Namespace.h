#pragma once

#include <string>

namespace vorpin::test {

// Moves this process, and the programs it starts from now on, into a new user and network namespace
// in which it is root and loopback is the only interface. Each call gives a fresh network. The
// process must have a single thread. Throws when the kernel refuses.
void enterNetworkNamespace();

// Keeps the network namespace that the process is in now, so that a test can come back to it.
class KeptNetwork {
public:
    KeptNetwork();
    ~KeptNetwork();
    KeptNetwork(const KeptNetwork&) = delete;
    KeptNetwork& operator=(const KeptNetwork&) = delete;

    void enter() const;

    // A path by which other programs can name it.
    std::string path() const;

private:
    int m_file;
};

}  // namespace vorpin::test
