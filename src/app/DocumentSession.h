#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace norvane {

class NorvaneDoc;

// One open document: owns the diagram, knows its file and title, and tells whoever holds it
// when its modified state or title changes and when it is about to close. Anything that can
// outlive a call holds the session through QPointer, never a bare document reference.
class DocumentSession : public QObject
{
    Q_OBJECT

public:
    // path empty: a new document named `untitledName`.
    DocumentSession(std::unique_ptr<NorvaneDoc> doc,
                    const QString &path,
                    const QString &untitledName,
                    QObject *parent = nullptr);
    ~DocumentSession() override;

    NorvaneDoc &Doc() const { return *doc_; }
    const QString &Path() const { return path_; }
    // The file name, or the name of a document never saved.
    QString Title() const { return title_; }
    bool IsModified() const { return modified_; }

    // Call after anything that may have changed the diagram.
    void SyncModified();
    // After a successful save to path.
    void Saved(const QString &path);
    // Tells holders to let go; the owner destroys the session afterwards.
    void Close();

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString &title);
    void aboutToClose();

private:
    std::unique_ptr<NorvaneDoc> doc_;
    QString path_;
    QString title_;
    bool modified_ = false;
};

} // namespace norvane
