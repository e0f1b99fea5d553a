#include "HeadlessCommand.h"
#include "MainFrame.h"
#include "NorvaneApp.h"
#include "SplashWindow.h"
#include "platform/qt/DiagramFileIO.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTimer>

#include <csignal>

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

    QApplication app(argc, argv);
    Describe();
    norvane::NorvaneApp norvaneApp;

    norvane::MainFrame frame;
    norvane::SplashWindow::ShowSplashScreen(&frame);
    // The application has taken out the options that were its own.
    const QStringList files = Arguments(argc, argv).mid(1);
    if (!files.isEmpty() && !frame.OpenFile(files.front()))
        return 1;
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
