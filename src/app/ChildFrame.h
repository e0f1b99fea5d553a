#pragma once

#include <QMdiSubWindow>

#include <memory>

namespace norvane {

class NorvaneDoc;
class NorvaneView;

// The window of one document: owns the document and shows it in its view. Asks before a
// modified diagram is closed.
class ChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    // path empty: a new document titled `title`.
    ChildFrame(std::unique_ptr<NorvaneDoc> doc, const QString &path, const QString &title);
    ~ChildFrame() override;

    NorvaneDoc &Doc() const { return *doc_; }
    NorvaneView &View() const { return *view_; }
    const QString &Path() const { return path_; }
    QString Title() const { return title_; }

    // False when the user cancelled or the save failed.
    bool Save();
    bool SaveAs();

signals:
    void savedAs(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool SaveTo(const QString &path);
    void UpdateTitle();

    std::unique_ptr<NorvaneDoc> doc_;
    NorvaneView *view_;
    QString path_;
    QString title_;
};

} // namespace norvane
