#pragma once

#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

namespace norvane {

class DocumentSession;
class NorvaneDoc;
class NorvaneView;

// The window of one document: holds its session and shows the diagram in its view. Asks before
// a modified diagram is closed.
class ChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    // path empty: a new document named `untitledName`.
    ChildFrame(std::unique_ptr<NorvaneDoc> doc, const QString &path, const QString &untitledName);
    ~ChildFrame() override;

    DocumentSession &Session() const { return *session_; }
    NorvaneDoc &Doc() const;
    NorvaneView &View() const { return *view_; }
    const QString &Path() const;
    QString Title() const;

    // False when the user cancelled or the save failed.
    bool Save();
    bool SaveAs();

    // Asks whether to save a modified document and saves it if told to. False when the user
    // cancelled or the save failed: the document must then stay open.
    bool MaySave();
    // Closes without asking again, for callers that asked with MaySave already.
    void CloseAsked();

    QSize sizeHint() const override;

signals:
    void savedAs(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool SaveTo(const QString &path);
    void UpdateTitle();

    DocumentSession *session_;
    NorvaneView *view_;
    bool asked_ = false;
};

} // namespace norvane
