/*
 * Shows one report about a document in a read-only text area and prints that text. The report is a
 * ReportText of bold and regular pieces plus indented ranges. Fill picks the builder for the
 * window's kind, and every display switch toggle reruns the summary builder. Show maps the
 * report's byte offsets to the widget's character positions so it can apply the indents. Printing
 * lays out a clone of the shown document at screen resolution, breaks it into pages inside
 * 0.75-inch margins and scales it onto the printer.
 */
#include "TextReportDialog.h"

#include "platform/qt/QtSurface.h"
#include "reports/ReportText.h"
#include "view/DocumentSession.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace norvane {

namespace {

// Report indents are given in twips, 1440 to the inch; Show turns them into pixels using the text
// area's logical DPI.
constexpr double TwipsPerInch = 1440.0;
// PageSize sets this margin on all four sides of the printed page.
constexpr double MarginInches = 0.75;

QPushButton *Button(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Enter must not close the window behind a button's back (it would only hide it); it has
    // no meaning here.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QCheckBox *Switch(const QString &text, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    // Every switch starts checked, so the first summary includes every kind of item.
    box->setChecked(true);
    return box;
}

} // namespace

TextReportDialog::TextReportDialog(DocumentSession &session, ReportKind kind, QWidget *parent)
    : QDialog(parent)
    , kind_(kind)
    , session_(&session)
{
    setWindowTitle(Caption(kind));
    // The object name is numbered by kind, for example "report1" for a Checks window.
    setObjectName(QStringLiteral("report%1").arg(static_cast<int>(kind)));

    auto *close = Button(QStringLiteral("Close"), "close", this);
    auto *print = Button(QStringLiteral("Print"), "print", this);
    refresh_ = Button(QStringLiteral("Refresh"), "refresh", this);
    timestamp_ = new QLabel(this);
    timestamp_->setObjectName(QStringLiteral("timestamp"));
    timestamp_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    displayItems_ = new QGroupBox(QStringLiteral("Display Items"), this);
    entities_ = Switch(QStringLiteral("Entities"), "entities", displayItems_);
    attributes_ = Switch(QStringLiteral("Attributes"), "attributes", displayItems_);
    relationships_ = Switch(QStringLiteral("Relationships"), "relationships", displayItems_);
    justifications_
        = Switch(QStringLiteral("Design Justifications"), "justifications", displayItems_);
    notes_ = Switch(QStringLiteral("Diagram Notes"), "notes", displayItems_);
    auto *switches = new QGridLayout(displayItems_);
    switches->addWidget(entities_, 0, 0);
    switches->addWidget(attributes_, 1, 0);
    switches->addWidget(relationships_, 0, 1);
    switches->addWidget(justifications_, 1, 1);
    switches->addWidget(notes_, 0, 2);
    switches->setColumnStretch(3, 1);

    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    text_->setFont(QtSurface::FontForCellHeight({"Arial", 16, 400, false}));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(close);
    buttons->addWidget(print);
    buttons->addWidget(refresh_);
    buttons->addWidget(timestamp_, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(displayItems_);
    top->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(top);
    layout->addWidget(text_, 1);

    // The summary keeps every control, the checks window hides the display switches, and the
    // justifications window also hides Refresh.
    switch (kind) {
    case ReportKind::Summary:
        break;
    case ReportKind::Checks:
        displayItems_->hide();
        break;
    case ReportKind::Justifications:
        displayItems_->hide();
        refresh_->hide();
        break;
    }
    // 400 by 300 dialog units of the classic dialog font.
    setFixedSize(600, 488);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(print, &QPushButton::clicked, this, &TextReportDialog::PrintReport);
    // Refresh rebuilds through Fill, so it always reruns the builder for this window's kind.
    connect(refresh_, &QPushButton::clicked, this, &TextReportDialog::Fill);
    // Each toggle rebuilds the summary immediately with the new switch states; the switches are
    // visible only in the summary window.
    for (QCheckBox *box : {entities_, attributes_, relationships_, justifications_, notes_})
        connect(box, &QCheckBox::toggled, this, &TextReportDialog::FillSummary);
    // Once its document closes there is nothing left to show or refresh.
    connect(&session, &DocumentSession::aboutToClose, this, &QWidget::close);
    // Once the session is destroyed the QPointer member reads null, and each Fill method returns
    // early instead of reading it.
    connect(&session, &QObject::destroyed, this, &QWidget::close);
}

QString TextReportDialog::Caption(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Summary:
        return QStringLiteral("Diagram Summary");
    case ReportKind::Checks:
        return QStringLiteral("Consistency and Completeness Checks");
    case ReportKind::Justifications:
        break;
    }
    // Justifications reaches this return by breaking out of the switch, and so would any value
    // outside the enum.
    return QStringLiteral("Design Justifications");
}

QString TextReportDialog::JobName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Summary:
        return QStringLiteral("Norvane Diagram Summary");
    case ReportKind::Checks:
        return QStringLiteral("Norvane Diagram Errors");
    case ReportKind::Justifications:
        break;
    }
    return QStringLiteral("Norvane Design Justifications");
}

QString TextReportDialog::Timestamp() const
{
    return timestamp_->text();
}

void TextReportDialog::UpdateTimestamp()
{
    // The timestamp uses the locale's date-and-time format ("%c") for the current local time.
    const std::time_t now = std::time(nullptr);
    char buffer[128] = {};
    std::tm local{};
    localtime_r(&now, &local);
    // When strftime returns 0, for example when the result does not fit the buffer, the label
    // keeps its previous text.
    if (std::strftime(buffer, sizeof buffer, "%c", &local) > 0)
        timestamp_->setText(QString::fromLocal8Bit(buffer));
}

SummarySwitches TextReportDialog::Switches() const
{
    SummarySwitches s;
    s.entities = entities_->isChecked();
    s.attributes = attributes_->isChecked();
    s.relationships = relationships_->isChecked();
    s.justifications = justifications_->isChecked();
    s.notes = notes_->isChecked();
    return s;
}

void TextReportDialog::Fill()
{
    switch (kind_) {
    case ReportKind::Summary:
        FillSummary();
        break;
    case ReportKind::Checks:
        FillCheckReport();
        break;
    case ReportKind::Justifications:
        FillJustificationText();
        break;
    }
}

void TextReportDialog::FillSummary()
{
    if (!session_)
        return;
    UpdateTimestamp();
    ReportText report;
    // The qualified name calls the free report builder, not this member of the same name.
    norvane::FillSummary(session_->Doc(), Switches(), report);
    Show(report);
}

void TextReportDialog::FillCheckReport()
{
    if (!session_)
        return;
    UpdateTimestamp();
    ReportText report;
    norvane::FillCheckReport(session_->Doc(), report);
    Show(report);
}

void TextReportDialog::FillJustificationText()
{
    if (!session_)
        return;
    // Unlike the other two fills, this one leaves the timestamp unchanged.
    ReportText report;
    norvane::FillJustificationText(session_->Doc(), report);
    Show(report);
}

void TextReportDialog::Show(const ReportText &report)
{
    QTextDocument *document = text_->document();
    // Clearing drops the previous text together with its character and paragraph formats, so no
    // indent from an earlier fill survives.
    document->clear();
    QTextCursor cursor(document);
    // Where each piece starts, in the report's bytes and in the widget's characters ("\r\n"
    // becomes one paragraph break, UTF-8 becomes UTF-16).
    std::vector<std::pair<size_t, int>> starts;
    size_t bytes = 0;
    QTextCharFormat regular;
    regular.setFontWeight(QFont::Normal);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const ReportText::Piece &piece : report.Pieces()) {
        // Each piece's start is recorded before it is inserted. For pieces "é" (2 bytes, 1
        // character) and "x", the list becomes (0,0), (2,1), then the final entry (3,2).
        starts.emplace_back(bytes, cursor.position());
        cursor.insertText(QString::fromUtf8(piece.text), piece.bold ? bold : regular);
        bytes += piece.text.size();
    }
    // This closing entry lets an offset at the very end of the report map to the end of the text.
    starts.emplace_back(bytes, cursor.position());
    // With -1 as the key's position, lower_bound finds the first start whose byte offset is at
    // least the given one. An offset inside a piece therefore rounds up to the next piece's start:
    // with the starts above, byte 1 maps to 1. An offset past the end maps to the last position.
    const auto position = [&starts](size_t byte) {
        const auto it
            = std::lower_bound(starts.begin(), starts.end(), std::pair<size_t, int>(byte, -1));
        return it == starts.end() ? starts.back().second : it->second;
    };

    const double pixelsPerTwip = text_->logicalDpiX() / TwipsPerInch;
    for (const ReportText::Indent &indent : report.Indents()) {
        const int start = position(indent.start);
        const int end = position(indent.end);
        // Ranges that map to no characters, or that end before they start, are skipped.
        if (end <= start)
            continue;
        // The paragraphs holding the range's characters; the one that starts at its end does
        // not belong to it.
        QTextCursor range(document);
        range.setPosition(start);
        // Stopping one character short keeps the selection out of a paragraph that begins exactly
        // at the range's end.
        range.setPosition(end - 1, QTextCursor::KeepAnchor);
        QTextBlockFormat format;
        // For example, 720 twips at 96 DPI gives a 48-pixel left margin.
        format.setLeftMargin(indent.twips * pixelsPerTwip);
        // A zero first-line indent makes the paragraph's first line align with the rest of the
        // indented block.
        format.setTextIndent(0);
        // Merging changes only the margin and indent, leaving the block's other formatting as it
        // was.
        range.mergeBlockFormat(format);
    }
    // The view returns to the top of the new text.
    text_->moveCursor(QTextCursor::Start);
}

void TextReportDialog::PrintReport()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Selection, page-range and current-page printing are all turned off, so the whole document is
    // always printed.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The warning appears only when nothing was printed, the text is not empty and the page is too
    // small. A job that fails to start on a large enough page shows no warning.
    if (PrintTo(printer) == 0 && !text_->document()->isEmpty() && !PageHoldsALine(printer)) {
        QMessageBox::warning(this,
                             Caption(kind_),
                             QStringLiteral("The page is too small for a line of the report "
                                            "inside margins of 0.75 inch. Nothing was printed."));
    }
}

QSizeF TextReportDialog::PageSize(QPrinter &printer) const
{
    // Without full-page mode, the printer's width and height measure only the area inside the
    // margins set next.
    printer.setFullPage(false);
    // As an example of the conversion in the return below, 9600 printer pixels across at 1200 DPI
    // become 768 units for a text area at 96 DPI.
    printer.setPageMargins(QMarginsF(MarginInches, MarginInches, MarginInches, MarginInches),
                           QPageLayout::Inch);
    // In the text's own (screen) units: the text is laid out as shown and scaled up.
    return {static_cast<qreal>(printer.width()) * text_->logicalDpiX() / printer.logicalDpiX(),
            static_cast<qreal>(printer.height()) * text_->logicalDpiY() / printer.logicalDpiY()};
}

bool TextReportDialog::PageHoldsALine(QPrinter &printer) const
{
    QFont bold = text_->font();
    bold.setWeight(QFont::Bold);
    // The text mixes regular and bold pieces, so the taller line spacing of the two is the one
    // that must fit.
    const qreal line = std::max(QFontMetricsF(text_->font(), text_).lineSpacing(),
                                QFontMetricsF(bold, text_).lineSpacing());
    const QSizeF page = PageSize(printer);
    // The width is also checked against a line's height, as a minimum width for the page.
    return page.height() >= line && page.width() >= line;
}

int TextReportDialog::PrintTo(QPrinter &printer) const
{
    if (text_->document()->isEmpty())
        return 0;
    // A page shorter than a line would take no whole line: the text would never be through.
    if (!PageHoldsALine(printer))
        return 0;
    // The print job is named by the report's kind.
    printer.setDocName(JobName(kind_));

    QPainter painter;
    // A job that cannot be started prints nothing.
    if (!painter.begin(&printer))
        return 0;
    // Laid out at screen resolution, as shown, and scaled up to the printer's.
    const std::unique_ptr<QTextDocument> copy(text_->document()->clone());
    // The clone gets the text area's font as its default, so its layout matches what is on screen.
    copy->setDefaultFont(text_->font());
    // The printer margins already frame the page, so the clone adds no margin of its own.
    copy->setDocumentMargin(0);
    const QSizeF page = PageSize(printer);
    // For example, a 1200 DPI printer and a 96 DPI screen give a scale of 12.5.
    const double scaleX = static_cast<double>(printer.logicalDpiX()) / text_->logicalDpiX();
    const double scaleY = static_cast<double>(printer.logicalDpiY()) / text_->logicalDpiY();
    // Giving the page size in screen units makes pageCount break the clone into pages in those
    // units.
    copy->setPageSize(page);
    // The layout breaks pages between lines and counts them; every page takes a line at least.
    const int pages = copy->pageCount();
    // The scale is applied once for the whole job; save and restore around each page keep the
    // per-page translation and clip from piling up.
    painter.scale(scaleX, scaleY);
    for (int i = 0; i < pages; ++i) {
        // A new sheet is started only between pages, never after the last one.
        if (i > 0)
            printer.newPage();
        painter.save();
        // This is page i's slice of the continuous layout. With a page height of 900, page index 1
        // covers y 900 to 1800, and the translation moves that slice to the top of the sheet.
        const QRectF shown(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    return pages;
}

} // namespace norvane
