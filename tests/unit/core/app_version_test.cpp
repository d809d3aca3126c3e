/*
 * Pins the reported version string, so a version change must be made here too.
 */
#include "core/app_version.hpp"

#include <gtest/gtest.h>

TEST(AppVersion, IsTheProjectVersion) { EXPECT_EQ(velmora::appVersion(), "0.1.0"); }
