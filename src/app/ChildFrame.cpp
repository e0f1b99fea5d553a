#include "ChildFrame.h"

#include "IconLoader.h"
#include "NorvaneApp.h"
#include "dialogs/ItemEditors.h"
#include "document/NorvaneDoc.h"
#include "platform/qt/DiagramFileIO.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>

namespace norvane {

namespace {
const QString fileFilter = QStringLiteral("Norvane Files (*.erd)");
}

ChildFrame::ChildFrame(std::unique_ptr<NorvaneDoc> doc,
                       const QString &path,
                       const QString &untitledName)
    : session_(new DocumentSession(std::move(doc), path, untitledName, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(LoadIcon(QStringLiteral("norvane")));
    view_ = new NorvaneView(*session_, NorvaneApp::Instance().Canvas(), this);
    setWidget(view_);
    connect(session_, &DocumentSession::titleChanged, this, &ChildFrame::UpdateTitle);
    connect(session_, &DocumentSession::modifiedChanged, this, &QWidget::setWindowModified);
    connect(session_, &DocumentSession::changed, view_, &NorvaneView::RequestSettledRepaint);
    connect(view_, &NorvaneView::editorRequested, this, [this](int32_t itemId) {
        OpenEditorFor(*view_, itemId);
    });
    UpdateTitle();
    setWindowModified(session_->IsModified());
}

ChildFrame::~ChildFrame()
{
    // Holders let go while the document still exists; the view refers to it and goes first.
    session_->Close();
    delete widget();
}

NorvaneDoc &ChildFrame::Doc() const
{
    return session_->Doc();
}

const QString &ChildFrame::Path() const
{
    return session_->Path();
}

QString ChildFrame::Title() const
{
    return session_->Title();
}

void ChildFrame::UpdateTitle()
{
    // The main window shows this title beside its own while the window is maximized.
    setWindowTitle(session_->Title() + QStringLiteral("[*]"));
}

QSize ChildFrame::sizeHint() const
{
    // Cascading and restoring use this size: two thirds of the area, not the canvas's
    // minimal hint.
    if (QMdiArea *area = mdiArea())
        return (area->viewport()->size() * 2 / 3).expandedTo(QSize(480, 360));
    return QMdiSubWindow::sizeHint();
}

bool ChildFrame::SaveTo(const QString &path)
{
    QString error;
    if (!SaveDiagramFile(session_->Doc(), path, &error)) {
        session_->SyncModified();
        QMessageBox::critical(this, QStringLiteral("Norvane"), error);
        return false;
    }
    session_->Saved(path);
    return true;
}

bool ChildFrame::Save()
{
    if (Path().isEmpty())
        return SaveAs();
    return SaveTo(Path());
}

bool ChildFrame::SaveAs()
{
    QFileDialog dialog(this, QStringLiteral("Save As"), QString(), fileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is added by the dialog, so that its question about replacing a file is asked
    // for the name that will really be written.
    dialog.setDefaultSuffix(QStringLiteral("erd"));
    if (Path().isEmpty())
        dialog.selectFile(Title() + QStringLiteral(".erd"));
    else
        dialog.selectFile(Path());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    if (!SaveTo(path))
        return false;
    emit savedAs(path);
    return true;
}

bool ChildFrame::MaySave()
{
    session_->SyncModified();
    if (!session_->IsModified())
        return true;
    const auto answer
        = QMessageBox::question(this,
                                QStringLiteral("Norvane"),
                                QStringLiteral("Save changes to %1?").arg(Title()),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return Save();
    // Anything but a clear answer (Cancel, Escape, the box closed) keeps the document open.
    return answer == QMessageBox::No;
}

void ChildFrame::CloseAsked()
{
    asked_ = true;
    close();
    asked_ = false;
}

void ChildFrame::closeEvent(QCloseEvent *event)
{
    if (!asked_ && !MaySave()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace norvane
