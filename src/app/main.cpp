#include "HeadlessCommand.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void Describe()
{
    QCoreApplication::setApplicationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Reports and exports need no display: they run on a core application alone.
    if (norvane::HeadlessCommand::IsHeadless(arguments)) {
        QCoreApplication app(argc, argv);
        Describe();
        return norvane::HeadlessCommand::Run(QCoreApplication::arguments());
    }

    std::fputs("The Norvane main window is not built yet; see norvane --help for what works.\n",
               stderr);
    return 0;
}
