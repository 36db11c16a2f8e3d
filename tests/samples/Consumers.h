#pragma once

// The tools of a board's build. stubs/ stands in for that build's own headers and for the chip's
// device tree.

#include <gtest/gtest.h>

#include "tests/support/Installation.h"

namespace vorpin::test {

using Words = std::vector<std::string>;

// What the tool prints. It is expected to succeed.
inline std::string runTool(const Words& command, const std::string& input = "") {
    const ProcessResult result = runProgram(command, {.input = input});
    EXPECT_EQ(result.status, 0) << command.front() << ": " << result.err;
    return result.out;
}

inline std::string stubs() {
    return sourcePath("tests/samples/stubs");
}

inline std::string including(const Words& names) {
    std::string source;
    for (const std::string& name : names)
        source += "#include \"" + name + "\"\n";
    return source;
}

// Compiles the chip's tree with these files added, and returns the path of the result.
inline std::string compileTree(const Installation& run, const Words& names) {
    const std::string source = runTool({"cpp", "-nostdinc", "-undef", "-Werror", "-I", run.out(),
                                        "-I", stubs(), "-x", "assembler-with-cpp"},
                                       including({"KX5H46.dtsi"}) + including(names));
    std::string tree = run / "board.dtb";
    runTool({"dtc", "-q", "-I", "dts", "-O", "dtb", "-o", tree}, source);
    return tree;
}

inline std::string compileAllFragments(const Installation& run) {
    Words names = run.outputs(".dtsi");
    names.insert(names.begin(), "kx5H46-pinfunc.h");
    return compileTree(run, names);
}

struct Property {
    const char* node;
    const char* name;
    std::string value;
};

inline void expectProperties(const std::string& tree, const std::vector<Property>& properties) {
    for (const auto& [node, name, value] : properties)
        EXPECT_EQ(runTool({"fdtget", tree, node, name}), value + '\n') << node << ' ' << name;
}

}  // namespace vorpin::test
