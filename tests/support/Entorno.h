#pragma once
// Global test environment: every test runs against the test doubles of the platform
// seams and a settings store in a temporary folder, never the user's.
#include <gtest/gtest.h>

class EntornoPruebas : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};
