// The report windows as a user reaches them: through the commands of the main window.
#include "dialogs/TextReportDialog.h"
#include "AppFixture.h"
#include "DiagramBuilder.h"
#include "Screenshot.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/NorvaneApp.h"
#include "app/ReportCommands.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/DesignJustification.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace norvane::test {
namespace {

using enum CommandId;

// The window's text one paragraph a line: ">" before an indented paragraph, bold runs
// between asterisks.
QString Marked(const QTextEdit &edit)
{
    QStringList lines;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        // A block with any left margin starts with ">". Each fragment is checked on its own, so in
        // a mixed block only the bold runs get asterisks. A weight below QFont::Bold, such as
        // DemiBold, counts as plain.
        QString line = block.blockFormat().leftMargin() > 0 ? QStringLiteral(">") : QString();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool bold = fragment.charFormat().fontWeight() >= QFont::Bold;
            line += bold ? QLatin1Char('*') + fragment.text() + QLatin1Char('*') : fragment.text();
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// Each test gets its own MainFrame and finds the ReportCommands among its children; every report
// window under test is reached through that object.
class TextReportDialogTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        frame = std::make_unique<MainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        reports = frame->findChild<ReportCommands *>();
        ASSERT_NE(reports, nullptr);
    }
    void TearDown() override
    {
        // Nothing is asked on the way out.
        for (QMdiSubWindow *window : frame->Area()->subWindowList())
            static_cast<ChildFrame *>(window)->CloseAsked();
        frame.reset();
        AppFixture::TearDown();
    }

    // Each call adds another document window to the area.
    ChildFrame *Document() { return frame->NewDocument(); }

    // The worked example of the summary: an order and its weak items.
    static void OrderAndItems(NorvaneDoc &doc)
    {
        DiagramBuilder build(doc);
        Entity *order = build.AddEntity("Order");
        build.AddAttribute(order, "OrderNo", true, DataType::Integer);
        Entity *item = build.AddEntity("Item", EntityKind::Weak);
        build.AddAttribute(item, "LineNo", true, DataType::SmallInt);
        // An identifying relationship from Order to Item, One Mandatory at Order's end and Many
        // Mandatory at Item's. The summary is then expected to list OrderNo under Item as coming
        // from Order.
        Relationship *contains
            = build.AddRelationship("Contains", order, item, RelationshipKind::Identifying);
        DiagramBuilder::SetEnd(contains, 1, Cardinality::One, Participation::Mandatory);
        DiagramBuilder::SetEnd(contains, 2, Cardinality::Many, Participation::Mandatory);
    }

    // Entities A, A and the weak W: two consistency and six completeness errors.
    static void DuplicateAndWeak(NorvaneDoc &doc)
    {
        // The two entities named A give the duplicate-name error and W gives the
        // weak-without-identifying error. Each of the three lacks both a key and a relationship,
        // which makes the six completeness errors.
        DiagramBuilder build(doc);
        build.AddEntity("A");
        build.AddEntity("A");
        build.AddEntity("W", EntityKind::Weak);
    }

    void Justifications(ChildFrame &child, std::initializer_list<const char *> texts)
    {
        // Adds one justification per text, in the given order, on the child's view, then sets its
        // text.
        DiagramEdits edits(child.Doc());
        for (const char *text : texts)
            edits.SetText(*edits.NewJustification(child.View()), text);
    }

    TextReportDialog *Open(CommandId command, ReportKind kind)
    {
        // Triggers the command as a menu or toolbar would, then returns the window ReportCommands
        // keeps for that kind. A null window fails the test but is still returned, so each caller
        // asserts on it before use.
        frame->Action(command)->trigger();
        TextReportDialog *window = reports->Window(kind);
        EXPECT_NE(window, nullptr);
        return window;
    }

    static int OpenReportWindows()
    {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<TextReportDialog *>(widget) && widget->isVisible();
        return count;
    }

    std::unique_ptr<MainFrame> frame;
    ReportCommands *reports = nullptr;
};

TEST_F(TextReportDialogTest, EachWindowShowsItsReportWithBoldAndIndentedRanges)
{
    ChildFrame *child = Document();
    OrderAndItems(child->Doc());
    TextReportDialog *summary = Open(Summary, ReportKind::Summary);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->windowTitle(), QStringLiteral("Diagram Summary"));
    EXPECT_EQ(Marked(summary->TextArea()),
              QStringLiteral("*Entities*\n"
                             "Order : REGULAR ENTITY\n"
                             "\n"
                             ">OrderNo : [PK] ATTRIBUTE Type:INTEGER\n"
                             ">\n"
                             "Item : WEAK ENTITY\n"
                             "\n"
                             ">LineNo : [PK] ATTRIBUTE Type:SMALLINT\n"
                             ">\n"
                             ">OrderNo : [PK] ATTRIBUTE (from Order) Type:INTEGER\n"
                             "*Relationships*\n"
                             "Contains : IDENTIFYING RELATIONSHIP Order ONE MANDATORY to Item "
                             "MANY MANDATORY\n"
                             "\n"));
    // 350 twips.
    const QTextBlock attribute = summary->TextArea().document()->findBlockByNumber(3);
    EXPECT_NEAR(attribute.blockFormat().leftMargin(),
                350.0 / 1440.0 * summary->TextArea().logicalDpiX(),
                0.01);
    EXPECT_FALSE(summary->Timestamp().isEmpty());
    // Only the summary shows the group box of section switches.
    EXPECT_TRUE(summary->findChild<QGroupBox *>()->isVisible());
    SaveScreenshot(*summary, "summary-window.png");

    ChildFrame *other = Document();
    DuplicateAndWeak(other->Doc());
    // The checks are expected to cover the second document's diagram, A, A and W, and not Order.
    TextReportDialog *checks = Open(Check, ReportKind::Checks);
    ASSERT_NE(checks, nullptr);
    EXPECT_EQ(checks->windowTitle(), QStringLiteral("Consistency and Completeness Checks"));
    // Numbering runs on across both sections, so completeness errors start at 3 after the two
    // consistency errors. Each section ends with a bold count line set between tabs.
    EXPECT_EQ(Marked(checks->TextArea()),
              QStringLiteral("*\tConsistency Errors:*\n"
                             "\n"
                             "[  1] Duplicate entity name 'A'. Entity names must be unique among "
                             "all entitys.\n"
                             "[  2] Entity 'W' cannot be a weak entity without at least one "
                             "identifying relationship.\n"
                             "\n"
                             "*\t2\t Consistency Errors*\n"
                             "\n"
                             "*\tCompleteness Errors:*\n"
                             "\n"
                             "[  3] Entity 'A' does not have a primary key.\n"
                             "[  4] Entity 'A' does not have a primary key.\n"
                             "[  5] Entity 'W' does not have a primary key.\n"
                             "[  6] Entity 'A' is not involved in any relationshps\n"
                             "[  7] Entity 'A' is not involved in any relationshps\n"
                             "[  8] Entity 'W' is not involved in any relationshps\n"
                             "\n"
                             "*\t6\t Completeness Errors*\n"
                             "\n"
                             "\n"));
    EXPECT_FALSE(checks->Timestamp().isEmpty());
    EXPECT_FALSE(checks->findChild<QGroupBox *>()->isVisible());
    EXPECT_TRUE(checks->findChild<QPushButton *>(QStringLiteral("refresh"))->isVisible());
    SaveScreenshot(*checks, "check-window.png");

    Justifications(*other, {"Keys are numbers", "Items are weak"});
    TextReportDialog *texts = Open(JustificationText, ReportKind::Justifications);
    ASSERT_NE(texts, nullptr);
    // Chosen again while open, the list shows once.
    EXPECT_EQ(Open(JustificationText, ReportKind::Justifications), texts);
    EXPECT_EQ(Marked(texts->TextArea()),
              QStringLiteral("1\tKeys are numbers\n\n2\tItems are weak\n\n"));
    // The justification list has no timestamp, no switches and no Refresh button.
    EXPECT_TRUE(texts->Timestamp().isEmpty());
    EXPECT_FALSE(texts->findChild<QGroupBox *>()->isVisible());
    EXPECT_FALSE(texts->findChild<QPushButton *>(QStringLiteral("refresh"))->isVisible());
    // The summary, checks and justification windows all stay open together.
    EXPECT_EQ(OpenReportWindows(), 3);
}

TEST_F(TextReportDialogTest, SummarySwitchRemovesItsLinesAtOnce)
{
    ChildFrame *child = Document();
    OrderAndItems(child->Doc());
    TextReportDialog *summary = Open(SummaryTool, ReportKind::Summary);
    ASSERT_NE(summary, nullptr);
    auto *attributes = summary->findChild<QCheckBox *>(QStringLiteral("attributes"));
    // Clicked five pixels from the left edge at half height, over the box itself.
    QTest::mouseClick(attributes, Qt::LeftButton, {}, QPoint(5, attributes->height() / 2));
    EXPECT_FALSE(attributes->isChecked());
    EXPECT_EQ(Marked(summary->TextArea()),
              QStringLiteral("*Entities*\n"
                             "Order : REGULAR ENTITY\n"
                             "\n"
                             "Item : WEAK ENTITY\n"
                             "\n"
                             "*Relationships*\n"
                             "Contains : IDENTIFYING RELATIONSHIP Order ONE MANDATORY to Item "
                             "MANY MANDATORY\n"
                             "\n"));
    // The other switches keep their states, also through Refresh and a new command.
    auto *entities = summary->findChild<QCheckBox *>(QStringLiteral("entities"));
    QTest::mouseClick(entities, Qt::LeftButton, {}, QPoint(5, entities->height() / 2));
    // With both attributes and entities off, only the Relationships section remains.
    const QString relationshipsOnly = Marked(summary->TextArea());
    EXPECT_TRUE(relationshipsOnly.startsWith(QStringLiteral("*Relationships*\n")));
    // Refresh and opening again must both rebuild the text using the switches as set.
    QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("refresh")), Qt::LeftButton);
    EXPECT_EQ(Open(Summary, ReportKind::Summary), summary);
    EXPECT_EQ(Marked(summary->TextArea()), relationshipsOnly);
    EXPECT_TRUE(summary->findChild<QCheckBox *>(QStringLiteral("relationships"))->isChecked());
}

TEST_F(TextReportDialogTest, CheckCommandWhileOpenRefillsFromOne)
{
    ChildFrame *child = Document();
    DuplicateAndWeak(child->Doc());
    TextReportDialog *checks = Open(CheckTool, ReportKind::Checks);
    ASSERT_NE(checks, nullptr);
    const QString first = checks->TextArea().toPlainText();
    // Refresh and a second command each start again at one.
    QTest::mouseClick(checks->findChild<QPushButton *>(QStringLiteral("refresh")), Qt::LeftButton);
    EXPECT_EQ(checks->TextArea().toPlainText(), first);
    EXPECT_EQ(Open(Check, ReportKind::Checks), checks);
    const QString again = checks->TextArea().toPlainText();
    EXPECT_EQ(again, first);
    // One "[  1] " and no "[  9]" among eight errors show that numbering starts again rather than
    // continuing from the previous fill.
    EXPECT_EQ(again.count(QStringLiteral("[  1] ")), 1);
    EXPECT_FALSE(again.contains(QStringLiteral("[  9]")));
}

TEST_F(TextReportDialogTest, OneSummaryWindowKeepsTheDocumentItWasOpenedFor)
{
    ChildFrame *a = Document();
    DiagramBuilder(a->Doc()).AddEntity("Alpha");
    ChildFrame *b = Document();
    DiagramBuilder(b->Doc()).AddEntity("Beta");
    frame->Area()->setActiveSubWindow(a);
    TextReportDialog *summary = Open(Summary, ReportKind::Summary);
    ASSERT_NE(summary, nullptr);
    // Switching documents after opening tests that the window stays bound to a.
    frame->Area()->setActiveSubWindow(b);
    ASSERT_EQ(frame->ActiveChild(), b);
    // The diagram changed since: the raised window shows it anew, still the first document.
    DiagramBuilder(a->Doc()).AddEntity("Gamma");
    EXPECT_EQ(Open(Summary, ReportKind::Summary), summary);
    const QString text = summary->TextArea().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(text.contains(QStringLiteral("Gamma")));
    EXPECT_FALSE(text.contains(QStringLiteral("Beta")));
    EXPECT_EQ(OpenReportWindows(), 1);
}

TEST_F(TextReportDialogTest, ClosingTheDocumentClosesItsReportWindows)
{
    ChildFrame *a = Document();
    DiagramBuilder(a->Doc()).AddEntity("Alpha");
    ChildFrame *b = Document();
    DiagramBuilder(b->Doc()).AddEntity("Beta");
    frame->Area()->setActiveSubWindow(a);
    QPointer<TextReportDialog> summary = Open(Summary, ReportKind::Summary);
    QPointer<TextReportDialog> checks = Open(Check, ReportKind::Checks);
    frame->Area()->setActiveSubWindow(b);
    QPointer<TextReportDialog> texts = Open(JustificationText, ReportKind::Justifications);

    frame->Area()->setActiveSubWindow(a);
    // Any message box during the close is answered No.
    OnModal<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
    ClickMenu(*frame, QStringLiteral("&File"), Close);
    // Waits until both windows are destroyed, not just hidden; a QPointer turns null once its
    // object is deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return summary.isNull() && checks.isNull(); }));
    // The other document's window stays.
    EXPECT_FALSE(texts.isNull());
    // The summary slot empties together with its window, while b's justification window stays.
    EXPECT_EQ(reports->Window(ReportKind::Summary), nullptr);

    // The command opens a new window, for the document now active.
    ASSERT_EQ(frame->ActiveChild(), b);
    TextReportDialog *fresh = Open(Summary, ReportKind::Summary);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->TextArea().toPlainText().contains(QStringLiteral("Beta")));
    // Refresh must keep reading b, the document the window was opened for.
    QTest::mouseClick(fresh->findChild<QPushButton *>(QStringLiteral("refresh")), Qt::LeftButton);
    EXPECT_TRUE(fresh->TextArea().toPlainText().contains(QStringLiteral("Beta")));
}

TEST_F(TextReportDialogTest, EnterDoesNothingAndEscapeEmptiesTheSlot)
{
    ChildFrame *child = Document();
    DiagramBuilder(child->Doc()).AddEntity("Alpha");
    QPointer<TextReportDialog> summary = Open(Summary, ReportKind::Summary);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(summary.data()));
    // Return and Enter on each named child, the text area included, must neither close the window
    // nor change the window kept in the slot.
    for (const char *name : {"close", "print", "refresh", "text"}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QWidget *target = summary->findChild<QWidget *>(QLatin1String(name));
            target->setFocus();
            QTest::keyClick(target, key);
            // The short wait lets any queued close or deletion run before the window is checked.
            QTest::qWait(20);
            ASSERT_FALSE(summary.isNull()) << name;
            EXPECT_TRUE(summary->isVisible()) << name;
            EXPECT_EQ(reports->Window(ReportKind::Summary), summary.data()) << name;
        }
    }
    QTest::keyClick(summary.data(), Qt::Key_Escape);
    // Escape destroys the window, and the slot then reports null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return summary.isNull(); }));
    EXPECT_EQ(reports->Window(ReportKind::Summary), nullptr);

    // Closed with its button too; the next command opens a new, visible window.
    summary = Open(Summary, ReportKind::Summary);
    QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("close")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return summary.isNull(); }));
    TextReportDialog *again = Open(Summary, ReportKind::Summary);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
}

// Printing the text into a PDF file, read back with poppler.
class ReportPrintTest : public TextReportDialogTest
{
protected:
    void SetUp() override
    {
        // Skips when either poppler tool is missing; the check runs before the base SetUp, so no
        // main window is made for a skipped test.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) are not installed";
        TextReportDialogTest::SetUp();
    }

    QString PdfInfo(const QString &path, const QString &field)
    {
        // Runs pdfinfo and returns the trimmed text after "Field:", or an empty string when no
        // line has it; "Pages:   3" gives "3".
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        info.waitForFinished();
        for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
            if (line.startsWith(field + QLatin1Char(':')))
                return line.mid(field.size() + 1).trimmed();
        }
        return {};
    }

    static void ToPdf(QPrinter &printer, const QString &path, const QPageSize &size)
    {
        // Margins are not set here, so the margins measured later come from printing itself.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(size);
    }

    // A fresh temporary directory for each test, removed together with the fixture.
    QTemporaryDir dir;
};

TEST_F(ReportPrintTest, LongTextTakesAsManyPagesAsItNeedsWithinMargins)
{
    ChildFrame *child = Document();
    DiagramBuilder build(child->Doc());
    // Twice 60 entities of one name: 180 numbered lines.
    for (int i = 0; i < 60; ++i)
        build.AddEntity("Twin");
    TextReportDialog *checks = Open(Check, ReportKind::Checks);
    ASSERT_NE(checks, nullptr);
    const QString path = dir.filePath(QStringLiteral("checks.pdf"));
    int pages = 0;
    {
        // The block destroys the printer before pdfinfo reads the file.
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, path, QPageSize(QPageSize::Letter));
        pages = checks->PrintTo(printer);
    }
    EXPECT_GT(pages, 2);
    EXPECT_EQ(PdfInfo(path, QStringLiteral("Pages")).toInt(), pages);
    EXPECT_EQ(PdfInfo(path, QStringLiteral("Title")), QStringLiteral("Norvane Diagram Errors"));

    // Page 2 holds only numbered lines: its ink starts 0.75 inch from the left and top edges
    // and ends no nearer than that to the others.
    QProcess render;
    const QString image = dir.filePath(QStringLiteral("page2"));
    // Renders only page 2, in gray, at 72 dpi; -singlefile writes image plus ".pgm" without a
    // page-number suffix.
    render.start(QStringLiteral("pdftoppm"),
                 {"-r", "72", "-gray", "-f", "2", "-l", "2", "-singlefile", path, image});
    render.waitForFinished();
    QImage page(image + QStringLiteral(".pgm"));
    // Letter at 72 dpi is 612 by 792 pixels, one pixel per point.
    ASSERT_EQ(page.size(), QSize(612, 792));
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Pixels darker than mid gray count as ink; the box grows to enclose every one of
            // them.
            if (qGray(page.pixel(x, y)) < 128)
                ink = ink.united(QRect(x, y, 1, 1));
        }
    }
    // 0.75 inch at 72 dpi is 54 pixels; the top allows 6 for the space above the first glyphs.
    EXPECT_NEAR(ink.left(), 54, 2);
    EXPECT_NEAR(ink.top(), 54, 6);
    EXPECT_LE(ink.right(), 612 - 54);
    EXPECT_LE(ink.bottom(), 792 - 54);
    // Ink ending within 40 pixels of the bottom margin shows that page 2 is filled down to it.
    EXPECT_GT(ink.bottom(), 792 - 54 - 40);
}

TEST_F(ReportPrintTest, PageTooShortForOneLinePrintsNothing)
{
    ChildFrame *child = Document();
    DuplicateAndWeak(child->Doc());
    TextReportDialog *checks = Open(Check, ReportKind::Checks);
    ASSERT_NE(checks, nullptr);
    const QString path = dir.filePath(QStringLiteral("short.pdf"));
    int pages = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        // 0.05 inch between the margins, a third of a line.
        ToPdf(printer,
              path,
              QPageSize(QSizeF(4, 1.55), QPageSize::Inch, QString(), QPageSize::ExactMatch));
        pages = checks->PrintTo(printer);
    }
    // PrintTo reports no pages, and no PDF file is created at all.
    EXPECT_EQ(pages, 0);
    EXPECT_FALSE(QFileInfo::exists(path));

    // A quarter of an inch more holds a line: the text prints, one or two lines a page.
    {
        QPrinter printer(QPrinter::HighResolution);
        // 1.8 inches leaves 0.3 inch between the margins. With about twenty lines of errors,
        // headings and blank lines at one or two a page, at least ten pages are expected.
        ToPdf(printer,
              path,
              QPageSize(QSizeF(4, 1.8), QPageSize::Inch, QString(), QPageSize::ExactMatch));
        pages = checks->PrintTo(printer);
    }
    EXPECT_GE(pages, 10);
    EXPECT_EQ(PdfInfo(path, QStringLiteral("Pages")).toInt(), pages);
}

TEST_F(ReportPrintTest, EmptyTextPrintsNoPage)
{
    // A new document has no justifications, so the list opens empty and printing it, even on A4,
    // gives no page and no file.
    Document();
    TextReportDialog *texts = Open(JustificationText, ReportKind::Justifications);
    ASSERT_NE(texts, nullptr);
    ASSERT_TRUE(texts->TextArea().toPlainText().isEmpty());
    const QString path = dir.filePath(QStringLiteral("empty.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path, QPageSize(QPageSize::A4));
    EXPECT_EQ(texts->PrintTo(printer), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
} // namespace norvane::test
