#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Norvane, an editor for Entity-Relationship diagrams"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Diagram to open (.erd)"));
    parser.process(app);

    std::fputs("The Norvane main window is not built yet.\n", stderr);
    return 0;
}
