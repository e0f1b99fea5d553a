#include "HeadlessCommand.h"

#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/DrawingTools.h"
#include "platform/qt/DiagramFileIO.h"
#include "reports/ReportText.h"
#include "reports/Reports.h"
#include "view/PictureExport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace norvane {

namespace {

const QString checkOption = QStringLiteral("check");
const QString summaryOption = QStringLiteral("summary");
const QString justificationsOption = QStringLiteral("justifications");
const QString exportOption = QStringLiteral("export");

void Write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Reports end their lines with "\r\n"; a terminal wants "\n". Standard output may be a full
// disk or a file past its size limit: on failure reason says why.
bool WriteReport(const ReportText &report, QString *reason)
{
    std::string text = report.Text();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    errno = 0;
    if (std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0)
        return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
    return false;
}

void SetUp(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Norvane, an editor for Entity-Relationship diagrams.\n\n"
                       "Without options, opens each FILE in the editor, where Qt's own options "
                       "such as -platform and -stylesheet apply. The report options write the "
                       "report to standard output and need no display.\n"
                       "Exit status: 0 success (for --check: nothing found), 1 --check found "
                       "errors, 2 FILE cannot be loaded, 64 usage error, 73 OUT or standard "
                       "output cannot be written."));
    // Qt's own options are single words after one dash (-platform, -reverse); read as letters
    // they would look like -h or -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({checkOption,
                      QStringLiteral("Write the consistency and completeness checks of FILE."),
                      QStringLiteral("FILE")});
    parser.addOption({summaryOption,
                      QStringLiteral("Write the diagram summary of FILE."),
                      QStringLiteral("FILE")});
    parser.addOption({justificationsOption,
                      QStringLiteral("Write the design justifications of FILE."),
                      QStringLiteral("FILE")});
    parser.addOption({exportOption,
                      QStringLiteral("Load FILE and store it to OUT.erd as loaded, or write its "
                                     "picture to OUT.png or OUT.svg."),
                      QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Diagrams to open (.erd)."),
                                 QStringLiteral("[FILE...]"));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("With --export: the file to write."),
                                 QStringLiteral("[OUT]"));
}

int ReportUsageError(const QCommandLineParser &parser, const QString &message)
{
    Write(stderr, message + QStringLiteral("\n\n") + parser.helpText());
    return HeadlessCommand::UsageError;
}

std::unique_ptr<NorvaneDoc> Load(const QString &path)
{
    QString error;
    auto doc = LoadDiagramFile(path, &error);
    if (!doc)
        Write(stderr, error + QStringLiteral("\n"));
    return doc;
}

} // namespace

bool HeadlessCommand::IsExportSuffix(const QString &suffix)
{
    return suffix == QStringLiteral("erd") || suffix == QStringLiteral("png")
           || suffix == QStringLiteral("svg");
}

bool HeadlessCommand::NeedsPainting(const QStringList &arguments)
{
    QCommandLineParser parser;
    SetUp(parser);
    if (!parser.parse(arguments) || !parser.isSet(exportOption))
        return false;
    const QStringList rest = parser.positionalArguments();
    return rest.size() == 1 && QFileInfo(rest.front()).suffix().toLower() != QStringLiteral("erd");
}

bool HeadlessCommand::IsHeadless(const QStringList &arguments)
{
    QCommandLineParser parser;
    SetUp(parser);
    if (!parser.parse(arguments)) {
        // An unknown option after two dashes is no option of Qt's but a mistyped one of ours,
        // answered on the terminal; after one dash it may be Qt's, which the window takes.
        for (const QString &name : parser.unknownOptionNames()) {
            const QString option = QStringLiteral("--") + name;
            for (const QString &argument : arguments) {
                if (argument == option || argument.startsWith(option + QLatin1Char('=')))
                    return true;
            }
        }
    }
    // Help and version are answered on the terminal too.
    for (const QString &name : {checkOption,
                                summaryOption,
                                justificationsOption,
                                exportOption,
                                QStringLiteral("help"),
                                QStringLiteral("help-all"),
                                QStringLiteral("version")}) {
        if (parser.isSet(name))
            return true;
    }
    return false;
}

std::optional<QStringList> HeadlessCommand::FilesToOpen(const QStringList &arguments)
{
    QCommandLineParser parser;
    SetUp(parser);
    if (!parser.parse(arguments)) {
        ReportUsageError(parser, parser.errorText());
        return std::nullopt;
    }
    return parser.positionalArguments();
}

int HeadlessCommand::Run(const QStringList &arguments)
{
    QCommandLineParser parser;
    SetUp(parser);
    if (!parser.parse(arguments))
        return ReportUsageError(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(Success);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    if (parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(Success);

    QStringList chosen;
    for (const QString &name : {checkOption, summaryOption, justificationsOption, exportOption}) {
        if (parser.isSet(name))
            chosen << name;
    }
    if (chosen.size() != 1)
        return ReportUsageError(parser,
                                QStringLiteral("Choose one of --check, --summary, "
                                               "--justifications and --export."));
    const QString command = chosen.front();
    const QStringList rest = parser.positionalArguments();
    if (parser.values(command).size() != 1)
        return ReportUsageError(parser, QStringLiteral("--%1 takes one FILE.").arg(command));
    const QString file = parser.value(command);

    if (command == exportOption) {
        if (rest.size() != 1)
            return ReportUsageError(parser, QStringLiteral("--export needs FILE and OUT."));
        const QString out = rest.front();
        const QString suffix = QFileInfo(out).suffix().toLower();
        if (!IsExportSuffix(suffix))
            return ReportUsageError(parser, QStringLiteral("OUT must end in .erd, .png or .svg."));
        auto doc = Load(file);
        if (!doc)
            return UnreadableFile;
        QString error;
        const bool written = suffix == QStringLiteral("erd")
                                 ? SaveDiagramFile(*doc, out, &error)
                                 : ExportPicture(*doc, DrawingTools(), out, &error);
        if (!written) {
            Write(stderr, error + QStringLiteral("\n"));
            return CannotWrite;
        }
        return Success;
    }

    if (!rest.isEmpty())
        return ReportUsageError(parser,
                                QStringLiteral("Unexpected argument: %1").arg(rest.front()));
    auto doc = Load(file);
    if (!doc)
        return UnreadableFile;
    ReportText report;
    size_t findings = 0;
    if (command == checkOption)
        findings = FillCheckReport(*doc, report);
    else if (command == summaryOption)
        FillSummary(*doc, SummarySwitches{}, report);
    else
        FillJustificationText(*doc, report);
    QString reason;
    if (!WriteReport(report, &reason)) {
        Write(stderr,
              QStringLiteral("The report could not be written to standard output:\n%1\n")
                  .arg(reason));
        return CannotWrite;
    }
    return findings == 0 ? Success : FindingsReported;
}

} // namespace norvane
