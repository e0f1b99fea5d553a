/*
 * Holds one open document with its file path and title, and mirrors the document's modified flag
 * so that modifiedChanged fires only on a real change. Saved tells listeners of a new file name,
 * and Close tells them the session is closing.
 */
#include "DocumentSession.h"

#include "document/NorvaneDoc.h"

#include <QFileInfo>

namespace norvane {

DocumentSession::DocumentSession(std::unique_ptr<NorvaneDoc> doc,
                                 const QString &path,
                                 const QString &untitledName,
                                 QObject *parent)
    : QObject(parent)
    , doc_(std::move(doc))
    , path_(path)
    , title_(path.isEmpty() ? untitledName : QFileInfo(path).fileName())
    , modified_(doc_->IsModified())
{}

DocumentSession::~DocumentSession() = default;

void DocumentSession::SyncModified()
{
    if (doc_->IsModified() == modified_)
        return;
    modified_ = doc_->IsModified();
    emit modifiedChanged(modified_);
}

void DocumentSession::Saved(const QString &path)
{
    SyncModified();
    // Saving to the same path keeps the title and emits nothing.
    if (path == path_)
        return;
    path_ = path;
    title_ = QFileInfo(path).fileName();
    emit titleChanged(title_);
}

void DocumentSession::Close()
{
    emit aboutToClose();
}

} // namespace norvane
