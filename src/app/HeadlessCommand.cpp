/*
 * Runs Norvane from the command line without an editor window. It decides which arguments take
 * this path, which of them need a paint device, and which files the editor should open instead.
 * Each entry point sets up a fresh QCommandLineParser with SetUp, so all of them read the same
 * options. Run loads one FILE, then writes a report to standard output, stores or exports the
 * diagram, or prints it, and returns an exit status, with failures described on standard error.
 */
#include "HeadlessCommand.h"

#include "NorvaneApp.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/DrawingTools.h"
#include "platform/qt/DiagramFileIO.h"
#include "reports/ReportText.h"
#include "reports/Reports.h"
#include "view/DiagramPrinter.h"
#include "view/DocumentSession.h"
#include "view/PictureExport.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace norvane {

namespace {

// The long option names, shared by SetUp, IsHeadless, NeedsPainting and Run. Each takes one FILE
// as its value.
const QString checkOption = QStringLiteral("check");
const QString summaryOption = QStringLiteral("summary");
const QString justificationsOption = QStringLiteral("justifications");
const QString exportOption = QStringLiteral("export");
const QString printOption = QStringLiteral("print");

void Write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Reports end their lines with "\r\n"; a terminal wants "\n". Standard output may be a full
// disk or a file past its size limit: on failure reason says why.
bool WriteReport(const ReportText &report, QString *reason)
{
    // Drops each '\r' directly followed by '\n' and keeps every other byte, so "a\r\nb\r" becomes
    // "a\nb\r".
    std::string text = report.Text();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    // Cleared first so that a stale value is not reported. If the write or flush fails without
    // setting it, EIO's message is given instead.
    errno = 0;
    if (std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0)
        return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
    return false;
}

// Describes every option for --help and for ReportUsageError, which appends the same help text.
void SetUp(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Norvane, an editor for Entity-Relationship diagrams.\n\n"
                       "Without options, opens each FILE in the editor, where Qt's own options "
                       "such as -platform and -stylesheet apply. The report options write the "
                       "report to standard output and need no display.\n"
                       "Exit status: 0 success (for --check: nothing found), 1 --check found "
                       "errors, 2 FILE cannot be loaded, 3 an empty diagram has no page to "
                       "print with Fit to page off, 64 usage error, 69 no printer, 73 OUT or "
                       "standard output cannot be written, 74 the printer refused the job."));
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
    // --export's FILE is its value; OUT comes from the positional arguments, and Run requires
    // exactly one of those.
    parser.addOption({exportOption,
                      QStringLiteral("Load FILE and store it to OUT.erd as loaded, write its "
                                     "picture to OUT.png or OUT.svg, or its printed page to "
                                     "OUT.pdf (following the Fit to page setting)."),
                      QStringLiteral("FILE")});
    parser.addOption({printOption,
                      QStringLiteral("Print FILE on the default printer."),
                      QStringLiteral("FILE")});
    // These names only label the help. The parser returns every positional argument in one list,
    // which FilesToOpen reads as files to open and Run's --export reads as OUT.
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Diagrams to open (.erd)."),
                                 QStringLiteral("[FILE...]"));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("With --export: the file to write."),
                                 QStringLiteral("[OUT]"));
}

// Writes the message, a blank line and the full help on standard error, and returns the
// usage-error status for the caller to pass on.
int ReportUsageError(const QCommandLineParser &parser, const QString &message)
{
    Write(stderr, message + QStringLiteral("\n\n") + parser.helpText());
    return HeadlessCommand::UsageError;
}

// Returns null when the file cannot be loaded, after writing the loader's reason on standard
// error.
std::unique_ptr<NorvaneDoc> Load(const QString &path)
{
    QString error;
    auto doc = LoadDiagramFile(path, &error);
    if (!doc)
        Write(stderr, error + QStringLiteral("\n"));
    return doc;
}

// Printing follows the user's settings: Fit to page and what the diagram shows.
void ReadPrintSettings()
{
    QSettings settings;
    NorvaneApp::ReadSettings(settings);
}

// Prints file's diagram on printer, saying on standard error why when nothing was printed.
int PrintDiagram(std::unique_ptr<NorvaneDoc> doc, const QString &file, QPagedPaintDevice &device)
{
    ReadPrintSettings();
    // The session owns the document only for this call. Its title comes from the file name, so no
    // untitled name is needed.
    DocumentSession session(std::move(doc), file, QString());
    DiagramPrinter job(session, NorvaneApp::Instance().Canvas().Tools());
    switch (job.Print(device)) {
    case DiagramPrinter::Outcome::Printed:
        return HeadlessCommand::Success;
    case DiagramPrinter::Outcome::NothingToPrint:
        Write(stderr,
              QStringLiteral("\"%1\" has nothing to print at a fixed scale: the diagram is empty. "
                             "With Fit to page on it prints as an empty page.\n")
                  .arg(PrintableFileName(file)));
        return HeadlessCommand::NothingToPrint;
    // A closed session and a failed device both become PrintFailed with no message here. Each
    // caller adds its own message for that status.
    case DiagramPrinter::Outcome::DocumentClosed:
    case DiagramPrinter::Outcome::DeviceFailed:
        break;
    }
    return HeadlessCommand::PrintFailed;
}

// Returns PrintDiagram's status, but OUT is written only after a successful print, so
// NothingToPrint leaves any existing OUT untouched.
int ExportPdf(std::unique_ptr<NorvaneDoc> doc, const QString &file, const QString &out)
{
    // The page the default printer would print, written to memory first so that nothing
    // reaches OUT unless the whole document does.
    QPageLayout layout;
    {
        // The printer exists just long enough to read the default page layout, and it is destroyed
        // before any PDF is drawn.
        QPrinter printer(QPrinter::HighResolution);
        layout = printer.pageLayout();
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int status = HeadlessCommand::Success;
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(layout);
        pdf.setResolution(1200);
        pdf.setTitle(PrintableFileName(QFileInfo(file).fileName()));
        pdf.setCreator(QStringLiteral("Norvane"));
        // The scope ends right after this call, so the writer is destroyed before buffer.data() is
        // read below.
        status = PrintDiagram(std::move(doc), file, pdf);
    }
    // NothingToPrint has already written its own message, so only a print failure gets the PDF
    // wording here.
    if (status == HeadlessCommand::PrintFailed) {
        Write(stderr, QStringLiteral("The page could not be drawn into a PDF document.\n"));
        return status;
    }
    if (status != HeadlessCommand::Success)
        return status;
    QString reason;
    if (!WriteFileSafely(out, buffer.data(), &reason)) {
        Write(stderr,
              QStringLiteral("The PDF document could not be written to \"%1\":\n%2\n")
                  .arg(PrintableFileName(out), reason));
        return HeadlessCommand::CannotWrite;
    }
    return HeadlessCommand::Success;
}

int PrintOnDefaultPrinter(std::unique_ptr<NorvaneDoc> doc, const QString &file)
{
    QPrinter printer(QPrinter::HighResolution);
    // Without a printer Qt would quietly fall back to writing a PDF file.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) {
        // A non-native output format and an empty printer name both count as no printer, and no
        // job is started.
        Write(stderr,
              QStringLiteral("There is no printer to print \"%1\" on.\n")
                  .arg(PrintableFileName(file)));
        return HeadlessCommand::NoPrinter;
    }
    printer.setDocName(QFileInfo(file).fileName());
    const int status = PrintDiagram(std::move(doc), file, printer);
    if (status == HeadlessCommand::PrintFailed)
        Write(stderr,
              QStringLiteral("The printer \"%1\" refused the job.\n").arg(printer.printerName()));
    return status;
}

} // namespace

bool HeadlessCommand::IsExportSuffix(const QString &suffix)
{
    return suffix == QStringLiteral("erd") || suffix == QStringLiteral("png")
           || suffix == QStringLiteral("svg") || suffix == QStringLiteral("pdf");
}

// True only for --print, or for --export with exactly one OUT that does not end in .erd (for
// example, out.PNG). Unparseable arguments and a wrong count of OUT give false.
bool HeadlessCommand::NeedsPainting(const QStringList &arguments)
{
    QCommandLineParser parser;
    SetUp(parser);
    if (!parser.parse(arguments))
        return false;
    if (parser.isSet(printOption))
        return true;
    if (!parser.isSet(exportOption))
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
            // For example, with --chek a.erd the unknown name "chek" matches the argument
            // "--chek", so the arguments are headless and Run answers with a usage error. A
            // single-dash -chek does not match and is left to the window.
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
                                printOption,
                                QStringLiteral("help"),
                                QStringLiteral("help-all"),
                                QStringLiteral("version")}) {
        if (parser.isSet(name))
            return true;
    }
    return false;
}

// On a parse error, the usage message goes to standard error and nullopt tells the caller to open
// nothing. Otherwise every positional argument is returned, possibly none.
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

// Checks in a fixed order: parse, help and version, exactly one command, exactly one FILE, then
// OUT or stray arguments. Only after all of these does it load FILE, so a usage error never reads
// a file.
int HeadlessCommand::Run(const QStringList &arguments)
{
    QCommandLineParser parser;
    SetUp(parser);
    if (!parser.parse(arguments))
        return ReportUsageError(parser, parser.errorText());
    // showHelp and showVersion print and end the process themselves, so no return follows them.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(Success);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    if (parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(Success);

    QStringList chosen;
    for (const QString &name :
         {checkOption, summaryOption, justificationsOption, exportOption, printOption}) {
        if (parser.isSet(name))
            chosen << name;
    }
    // No command at all, or two such as --check a.erd --print b.erd, ends here with a usage error.
    if (chosen.size() != 1)
        return ReportUsageError(parser,
                                QStringLiteral("Choose one of --check, --summary, "
                                               "--justifications, --export and --print."));
    const QString command = chosen.front();
    const QStringList rest = parser.positionalArguments();
    // A repeated option, as in --check a.erd --check b.erd, gives two values and is refused rather
    // than taking the last one.
    if (parser.values(command).size() != 1)
        return ReportUsageError(parser, QStringLiteral("--%1 takes one FILE.").arg(command));
    const QString file = parser.value(command);

    if (command == exportOption) {
        if (rest.size() != 1)
            return ReportUsageError(parser, QStringLiteral("--export needs FILE and OUT."));
        const QString out = rest.front();
        // Lowered so that OUT.PDF counts as pdf. The suffix is checked before loading, so a bad
        // OUT name is reported without reading FILE.
        const QString suffix = QFileInfo(out).suffix().toLower();
        if (!IsExportSuffix(suffix))
            return ReportUsageError(parser,
                                    QStringLiteral("OUT must end in .erd, .png, .svg or .pdf."));
        auto doc = Load(file);
        if (!doc)
            return UnreadableFile;
        // A PDF goes through the printing path with its page layout; the other kinds are written
        // straight from the document.
        if (suffix == QStringLiteral("pdf"))
            return ExportPdf(std::move(doc), file, out);
        QString error;
        // .erd stores the document as loaded. .png and .svg draw it with default-constructed
        // DrawingTools, not the canvas tools that printing uses.
        const bool written = suffix == QStringLiteral("erd")
                                 ? SaveDiagramFile(*doc, out, &error)
                                 : ExportPicture(*doc, DrawingTools(), out, &error);
        if (!written) {
            Write(stderr, error + QStringLiteral("\n"));
            return CannotWrite;
        }
        return Success;
    }

    // Apart from --export, any positional argument is an error, as in --check a.erd b.erd.
    if (!rest.isEmpty())
        return ReportUsageError(parser,
                                QStringLiteral("Unexpected argument: %1").arg(rest.front()));
    auto doc = Load(file);
    if (!doc)
        return UnreadableFile;
    if (command == printOption)
        return PrintOnDefaultPrinter(std::move(doc), file);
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
    // Only the check report counts findings, so a check with any finding gives FindingsReported
    // even though its report was written in full. Summaries and justifications succeed once
    // written.
    return findings == 0 ? Success : FindingsReported;
}

} // namespace norvane
