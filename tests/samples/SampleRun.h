#pragma once

#include <gtest/gtest.h>

#include "tests/support/Installation.h"

namespace vorpin::test {

// One of the programs on one of the sample boards.
struct Sample {
    std::string board;
    std::string program;
    std::string spec;  // Empty for a full run.

    // Its folder under tests/golden/.
    std::string folder() const { return board + '/' + program + (spec.empty() ? "" : '-' + spec); }
};

inline std::vector<Sample> fullRuns() {
    std::vector<Sample> samples;
    for (const char* board : {"android", "featurephone", "smartphone"}) {
        for (const char* program : {"Vorpin", "Vorpin.exe"})
            samples.push_back({board, program});
    }
    return samples;
}

inline const Sample kContainerRun{"android", "Vorpin", "cust_dtsi"};

// An installation in which a sample has been generated into out(), with its log under "log".
struct SampleRun : Installation {
    explicit SampleRun(const Sample& sample) {
        addSamples();
        result = run(sample.program, {"./" + sample.board + ".vws", "out",
                                      sample.spec.empty() ? "log" : sample.spec});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
    }

    ProcessResult result;
};

}  // namespace vorpin::test
