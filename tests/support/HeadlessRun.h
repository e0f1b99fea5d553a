#pragma once

#include "app/HeadlessCommand.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace norvane::test {

// Runs the command line with one option on a file; its exit status and what it printed.
inline std::pair<int, std::string> RunHeadless(const char *option, const QString &path)
{
    ::testing::internal::CaptureStdout();
    const int status
        = HeadlessCommand::Run({QStringLiteral("norvane"), QLatin1String(option), path});
    return {status, ::testing::internal::GetCapturedStdout()};
}

} // namespace norvane::test
