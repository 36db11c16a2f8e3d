/*
 * Lists the targets that the fuzzer and the replay tests choose from.
 */
#include "tests/fuzz/targets/Targets.h"

namespace vorpin::fuzz {
namespace {

const Target* const kProgramTargets[] = {&kWorkspace, &kChipFiles};

}  // namespace

const std::span<const Target* const> kTargets = kProgramTargets;

}  // namespace vorpin::fuzz
