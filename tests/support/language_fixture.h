#pragma once

// A test run in each language the program ships: its catalogue installed
// before, English put back after.

#include "platform/resource_loader.h"

#include <gtest/gtest.h>

class Language : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(InstallTranslation(GetParam())); }
    void TearDown() override { InstallTranslation("en"); }
};
