#pragma once

#include <QStringList>

namespace norvane {

// The command-line commands that work without any display: reports on standard output and
// re-storing a diagram file.
class HeadlessCommand
{
public:
    // Exit statuses.
    static constexpr int Success = 0;
    static constexpr int FindingsReported = 1;
    static constexpr int UnreadableFile = 2;
    static constexpr int UsageError = 64;
    static constexpr int CannotWrite = 73;

    // Whether the arguments ask for a command that needs no window.
    static bool IsHeadless(const QStringList &arguments);
    // Parses and runs; needs a QCoreApplication. Returns the exit status.
    static int Run(const QStringList &arguments);
};

} // namespace norvane
