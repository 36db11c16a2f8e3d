#pragma once

#include <unistd.h>

#include <utility>

namespace keyd {

// Owns a file descriptor, or the -1 of the call that failed to give one.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    ~Descriptor() {
        if (valid())
            close(m_descriptor);
    }

    bool valid() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

}  // namespace keyd
