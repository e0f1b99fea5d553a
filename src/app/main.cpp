#include "HeadlessCommand.h"
#include "MainFrame.h"
#include "NorvaneApp.h"
#include "SplashWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTimer>

#include <csignal>

namespace {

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
        return HeadlessCommand::Run(QCoreApplication::arguments());
    }
    QCoreApplication app(argc, argv);
    Describe();
    return HeadlessCommand::Run(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char *argv[])
{
    // Past a file-size limit a write then fails and is reported, and the file being replaced is
    // kept, rather than the program being killed half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (norvane::HeadlessCommand::IsHeadless(arguments))
        return RunHeadless(argc, argv, arguments);

    QApplication app(argc, argv);
    Describe();
    norvane::NorvaneApp norvaneApp;

    norvane::MainFrame frame;
    norvane::SplashWindow::ShowSplashScreen(&frame);
    const QStringList files = QApplication::arguments().mid(1);
    if (!files.isEmpty() && !frame.OpenFile(files.front()))
        return 1;
    frame.show();
    {
        QSettings settings;
        norvane::NorvaneApp::ReadSettings(settings);
    }
    frame.RefreshViewChecks();
    const int status = app.exec();
    QSettings settings;
    norvane::NorvaneApp::WriteSettings(settings);
    return status;
}
