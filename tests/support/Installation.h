#pragma once

#include "tests/support/Files.h"
#include "tests/support/Process.h"

namespace vorpin::test {

// Both programs with chip files of their own beside them, and an empty folder for their outputs.
class Installation {
public:
    Installation();

    // Where the chip files go. It ends in "/".
    std::string chips() const { return m_root / "bin/"; }
    std::string out() const { return m_root / "out"; }

    // The names of the outputs that end in this.
    std::vector<std::string> outputs(std::string_view ending = "") const;

    // A path in the folder that the programs run in, above the other two.
    std::string operator/(std::string_view name) const { return m_root / name; }

    // Adds the sample chips, and the sample boards as android.vws and so on.
    void addSamples() const;

    // The path of "Vorpin" or "Vorpin.exe" here.
    std::string program(const std::string& name) const;

    // Runs one of them, without a display.
    ProcessResult run(const std::string& name, std::vector<std::string> arguments) const;

private:
    TempFolder m_root;
};

}  // namespace vorpin::test
