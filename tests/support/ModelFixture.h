#pragma once

#include "model/DrawingTools.h"
#include "model/ObjectId.h"
#include "model/Options.h"

#include <gtest/gtest.h>

namespace norvane::test {

// Every test starts with the settings of a fresh program run: all options on, not printing,
// identifiers from 0.
class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppOptions() = Options{};
        ResetNextObjectId(0);
    }
    void TearDown() override { AppOptions() = Options{}; }

    DrawingTools tools;
};

} // namespace norvane::test
