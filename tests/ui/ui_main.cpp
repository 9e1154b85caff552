#include "ui/ui_fixture.h"

namespace {
// The device exists before the first test and goes after the last.
[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new uitest::GLEnvironment);
}  // namespace
