#pragma once

#include <QStringList>

#include <optional>

namespace norvane {

// The command-line commands that work without any display: reports on standard output,
// re-storing a diagram file, its picture, its printed page as PDF, printing it.
class HeadlessCommand
{
public:
    // Exit statuses.
    static constexpr int Success = 0;
    static constexpr int FindingsReported = 1;
    static constexpr int UnreadableFile = 2;
    // At a fixed scale an empty diagram has no page.
    static constexpr int NothingToPrint = 3;
    static constexpr int UsageError = 64;
    static constexpr int NoPrinter = 69;
    static constexpr int CannotWrite = 73;
    static constexpr int PrintFailed = 74;

    // Whether the arguments ask for a command that needs no window (a report, an export, help,
    // version, or a mistyped option of ours). Options of Qt's are left to the window.
    static bool IsHeadless(const QStringList &arguments);
    // The files the window opens, from the arguments left once the application has taken out
    // its own options; on a usage error, which goes to standard error, none.
    static std::optional<QStringList> FilesToOpen(const QStringList &arguments);
    // Whether they ask for a picture or a printed page, which need a GUI application (no
    // display, though).
    static bool NeedsPainting(const QStringList &arguments);
    static bool IsExportSuffix(const QString &suffix);
    // Parses and runs; needs a QCoreApplication, or a QGuiApplication when NeedsPainting.
    // Returns the exit status.
    static int Run(const QStringList &arguments);
};

} // namespace norvane
