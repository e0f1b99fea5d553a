#pragma once

#include <QWidget>

class QLabel;

namespace norvane {

// The CAP, NUM and SCRL panes of the status bar. Each shows its text while its lock is on and
// is blank while it is off. Where the windowing system cannot tell the locks' state, the three
// texts stay shown but greyed, so the panes never claim a state nobody knows.
class LockIndicators : public QWidget
{
    Q_OBJECT

public:
    explicit LockIndicators(QWidget *parent = nullptr);
    ~LockIndicators() override;

    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *caps_;
    QLabel *num_;
    QLabel *scroll_;
};

} // namespace norvane
