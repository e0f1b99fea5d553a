#include "HeadlessCommand.h"
#include "MainFrame.h"
#include "NorvaneApp.h"
#include "SplashWindow.h"
#include "platform/qt/DiagramFileIO.h"

#include <QApplication>
#include <QSettings>

#include <csignal>
#include <optional>

namespace {

// The arguments as given, file names that are not UTF-8 included; QCoreApplication::arguments()
// would turn their odd bytes into U+FFFD and name another file.
QStringList Arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << norvane::FileNameFromNative(QByteArray(argv[i]));
    return arguments;
}

void Describe()
{
    QCoreApplication::setOrganizationName(norvane::NorvaneApp::SettingsOrganization);
    QCoreApplication::setApplicationName(norvane::NorvaneApp::SettingsApplication);
    QCoreApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));
}

int RunHeadless(int argc, char *argv[], const QStringList &arguments)
{
    using norvane::HeadlessCommand;
    if (HeadlessCommand::NeedsPainting(arguments)) {
        // Pictures need fonts and painting, not a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        Describe();
        norvane::NorvaneApp norvaneApp;
        return HeadlessCommand::Run(Arguments(argc, argv));
    }
    QCoreApplication app(argc, argv);
    Describe();
    return HeadlessCommand::Run(Arguments(argc, argv));
}

} // namespace

int main(int argc, char *argv[])
{
    // Past a file-size limit a write then fails and is reported, and the file being replaced is
    // kept, rather than the program being killed half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    const QStringList arguments = Arguments(argc, argv);
    if (norvane::HeadlessCommand::IsHeadless(arguments))
        return RunHeadless(argc, argv, arguments);

    // Constructed first, so that it takes out of argv the options that are Qt's.
    QApplication app(argc, argv);
    Describe();
    const std::optional<QStringList> files
        = norvane::HeadlessCommand::FilesToOpen(Arguments(argc, argv));
    if (!files)
        return norvane::HeadlessCommand::UsageError;
    norvane::NorvaneApp norvaneApp;

    norvane::MainFrame frame;
    norvane::SplashWindow::ShowSplashScreen(&frame);
    // A file that cannot be opened shows why and leaves the others and the program running.
    for (const QString &file : *files)
        frame.OpenFile(file);
    frame.show();
    {
        QSettings settings;
        norvane::NorvaneApp::ReadSettings(settings);
    }
    frame.RefreshCommands();
    const int status = app.exec();
    QSettings settings;
    norvane::NorvaneApp::WriteSettings(settings);
    return status;
}
