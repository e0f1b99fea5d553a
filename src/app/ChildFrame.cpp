#include "ChildFrame.h"

#include "document/NorvaneDoc.h"
#include "platform/qt/DiagramFileIO.h"
#include "view/NorvaneView.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace norvane {

namespace {
const QString fileFilter = QStringLiteral("Norvane Files (*.erd)");
}

ChildFrame::ChildFrame(std::unique_ptr<NorvaneDoc> doc, const QString &path, const QString &title)
    : doc_(std::move(doc))
    , path_(path)
    , title_(title)
{
    setAttribute(Qt::WA_DeleteOnClose);
    view_ = new NorvaneView(*doc_, this);
    setWidget(view_);
    UpdateTitle();
}

ChildFrame::~ChildFrame()
{
    // The view refers to the document: it goes first.
    delete widget();
}

void ChildFrame::UpdateTitle()
{
    setWindowTitle(title_);
}

bool ChildFrame::SaveTo(const QString &path)
{
    QString error;
    if (!SaveDiagramFile(*doc_, path, &error)) {
        QMessageBox::critical(this, QStringLiteral("Norvane"), error);
        return false;
    }
    path_ = path;
    title_ = QFileInfo(path).fileName();
    UpdateTitle();
    return true;
}

bool ChildFrame::Save()
{
    if (path_.isEmpty())
        return SaveAs();
    return SaveTo(path_);
}

bool ChildFrame::SaveAs()
{
    QString suggested = path_.isEmpty() ? title_ + QStringLiteral(".erd") : path_;
    QString path
        = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), suggested, fileFilter);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".erd");
    if (!SaveTo(path))
        return false;
    emit savedAs(path);
    return true;
}

void ChildFrame::closeEvent(QCloseEvent *event)
{
    if (doc_->IsModified()) {
        const auto answer
            = QMessageBox::question(this,
                                    QStringLiteral("Norvane"),
                                    QStringLiteral("Save changes to %1?").arg(title_),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                    QMessageBox::Yes);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !Save())) {
            event->ignore();
            return;
        }
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace norvane
