#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace vorpin::test {

// How long a test waits for something that should happen at once, even on a busy machine.
inline constexpr std::chrono::seconds kPatience{20};

// Whether the condition comes true within that time.
inline bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace vorpin::test
