#pragma once

#include "reports/Reports.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTextEdit;

namespace norvane {

class DocumentSession;
class ReportText;

enum class ReportKind { Summary = 0, Checks = 1, Justifications = 2 };

// A modeless window showing one report about one document: the diagram summary with its five
// display switches, the numbered check results, or the design justification texts. It keeps
// the document it was opened for and closes itself when that document closes, so it never
// reads a closed diagram. Its text is a snapshot of the last fill.
class TextReportDialog : public QDialog
{
    Q_OBJECT

public:
    TextReportDialog(DocumentSession &session, ReportKind kind, QWidget *parent = nullptr);

    ReportKind Kind() const { return kind_; }
    DocumentSession *Session() const { return session_; }
    QTextEdit &TextArea() const { return *text_; }
    QString Timestamp() const;

    // Rebuilds the report of this window's kind from its document.
    void Fill();
    void FillSummary();
    void FillCheckReport();
    void FillJustificationText();

    // Asks for a printer and prints the text there.
    void PrintReport();
    // Prints the text onto printer, each page 0.75 inch inside the paper's edges, on as many
    // pages as it takes. An empty text prints nothing, and so does a page too small for one
    // line. Returns how many pages were printed.
    int PrintTo(QPrinter &printer) const;
    // Whether a line of the text fits between the margins of printer's page.
    bool PageHoldsALine(QPrinter &printer) const;

    static QString Caption(ReportKind kind);
    // The name the print job goes by.
    static QString JobName(ReportKind kind);

private:
    void Show(const ReportText &report);
    // Sets the margins on printer and returns the size inside them, in the text's units.
    QSizeF PageSize(QPrinter &printer) const;
    void UpdateTimestamp();
    SummarySwitches Switches() const;

    ReportKind kind_;
    QPointer<DocumentSession> session_;
    QTextEdit *text_;
    QLabel *timestamp_;
    QPushButton *refresh_;
    QGroupBox *displayItems_;
    QCheckBox *entities_;
    QCheckBox *attributes_;
    QCheckBox *relationships_;
    QCheckBox *justifications_;
    QCheckBox *notes_;
};

} // namespace norvane
