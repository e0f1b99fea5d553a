#pragma once

#include <QStringList>

#include <optional>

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

    // Whether the arguments ask for a command that needs no window (a report, an export, help,
    // version, or a mistyped option of ours). Options of Qt's are left to the window.
    static bool IsHeadless(const QStringList &arguments);
    // The files the window opens, from the arguments left once the application has taken out
    // its own options; on a usage error, which goes to standard error, none.
    static std::optional<QStringList> FilesToOpen(const QStringList &arguments);
    // Whether they ask for a picture, which needs a GUI application (no display, though).
    static bool NeedsPainting(const QStringList &arguments);
    static bool IsExportSuffix(const QString &suffix);
    // Parses and runs; needs a QCoreApplication, or a QGuiApplication when NeedsPainting.
    // Returns the exit status.
    static int Run(const QStringList &arguments);
};

} // namespace norvane
