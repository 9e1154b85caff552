/*
 * Registers the GL environment once for every front-end test here.
 */
#include "ui/ui_fixture.h"

namespace {
[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new uitest::GLEnvironment);
}  // namespace
