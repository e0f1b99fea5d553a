#pragma once

#include <QDialog>

class QTextBrowser;

namespace norvane {

// The program's help pages, shown in a window of their own.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens the contents page, or raises the window if it is open already.
    static void ShowContents(QWidget *owner);

private:
    explicit HelpWindow(QWidget *owner);
    QTextBrowser *browser_;
};

} // namespace norvane
