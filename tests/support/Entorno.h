#pragma once
// Global test environment: every test runs against the test doubles of the platform
// seams, a settings store, Qt's own settings and a single-instance lock in a temporary
// folder, never the user's.
#include <gtest/gtest.h>

class EntornoPruebas : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};
