/*
 * Print, Print Preview and Print Setup of the active diagram. Bind makes one PrintCommands, which
 * the main window owns as its Qt child, and binds the three commands to it. Every command uses the
 * same high-resolution QPrinter, so the printer, paper and file output chosen in one dialog carry
 * into the next. Print and Preview both draw the active document's session through a
 * DiagramPrinter made fresh for each call, with the shared canvas tools. Setup only edits the
 * shared printer.
 */
#include "PrintCommands.h"

#include "ChildFrame.h"
#include "CommandSet.h"
#include "MainFrame.h"
#include "NorvaneApp.h"
#include "view/DiagramPrinter.h"
#include "view/NorvaneView.h"

#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace norvane {

void PrintCommands::Bind(CommandSet &commands, MainFrame &frame)
{
    // Deleted with frame, its Qt parent; the bound lambdas hold a raw pointer, so they must not
    // outlive the frame.
    auto *printing = new PrintCommands(frame);
    commands.Bind(CommandId::Print, [printing] { printing->Print(); });
    commands.Bind(CommandId::PrintPreview, [printing] { printing->Preview(); });
    commands.Bind(CommandId::PrintSetup, [printing] { printing->Setup(); });
}

PrintCommands::PrintCommands(MainFrame &frame)
    : QObject(&frame)
    , frame_(frame)
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("printing"));
}

PrintCommands::~PrintCommands() = default;

void PrintCommands::Print()
{
    ChildFrame *child = frame_.ActiveChild();
    if (!child)
        return;
    // The diagram is one page, always all of it.
    printer_->setFromTo(0, 0);
    printer_->setPrintRange(QPrinter::AllPages);
    printer_->setDocName(child->Title());
    // With the range options off and min and max both 1, the dialog offers only copies, printer
    // and paper.
    QPrintDialog dialog(printer_.get(), &frame_);
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog is modal, but the window may still have gone while it was open.
    child = frame_.ActiveChild();
    if (!child)
        return;
    DiagramPrinter job(child->Session(), NorvaneApp::Instance().Canvas().Tools());
    // Only a device failure is reported; any other outcome passes silently.
    if (job.Print(*printer_) == DiagramPrinter::Outcome::DeviceFailed) {
        // A job printing to a file names the file; otherwise the message names the printer.
        QMessageBox::warning(&frame_,
                             QStringLiteral("Print"),
                             QStringLiteral("The printer \"%1\" could not start the job.")
                                 .arg(printer_->outputFileName().isEmpty()
                                          ? printer_->printerName()
                                          : printer_->outputFileName()));
    }
    // The view is repainted after every job, whether it failed or not.
    child->View().RequestRepaint();
}

void PrintCommands::Preview()
{
    ChildFrame *child = frame_.ActiveChild();
    if (!child)
        return;
    // Only the document name is set here, so the preview's page range is left as the last dialog
    // chose it.
    printer_->setDocName(child->Title());
    DiagramPrinter job(child->Session(), NorvaneApp::Instance().Canvas().Tools());
    QPrintPreviewDialog preview(printer_.get(), &frame_);
    // The job is captured by reference. That is sound only because exec below blocks until the
    // preview closes, and job outlives it. The preview may ask for pages more than once, for
    // example after a page-setup change, and each request draws the whole diagram again.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&job](QPrinter *printer) {
        job.Print(*printer);
    });
    preview.exec();
    // The child is read again because the modal preview may have outlasted its window.
    if ((child = frame_.ActiveChild()))
        child->View().RequestRepaint();
}

void PrintCommands::Setup()
{
    QPageSetupDialog dialog(printer_.get(), &frame_);
    dialog.exec();
}

} // namespace norvane
