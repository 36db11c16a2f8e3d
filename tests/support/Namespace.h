#pragma once

#include <string>

namespace vorpin::test {

// Moves this process, and the programs it starts from now on, into a new user and network namespace
// in which it is root and loopback is the only interface. Each call gives a fresh network. The
// process must have a single thread. Throws when the kernel refuses.
void enterNetworkNamespace();

// An empty file system of a few bytes on a folder, which only this process and the programs that it
// starts see. Without the right to mount, the process first becomes root in a user namespace, for
// which it must have a single thread. Throws when the kernel refuses.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Writes a file that takes all the room left.
    void fill() const;

private:
    std::string m_folder;
};

// While it lives, the calling thread is held to the permissions of files and folders, also as root.
class HeldToPermissions {
public:
    HeldToPermissions();
    ~HeldToPermissions();
    HeldToPermissions(const HeldToPermissions&) = delete;
    HeldToPermissions& operator=(const HeldToPermissions&) = delete;

private:
    unsigned m_effective = 0;
};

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
