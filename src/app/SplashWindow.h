#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace norvane {

// The picture shown while the program starts: gone after 1250 ms or at the first key press or
// mouse click anywhere in the program, which it swallows.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Lifetime = 1250;

    static void EnableSplashScreen(bool enable);
    static void ShowSplashScreen(QWidget *parent);
    static SplashWindow *Current();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SplashWindow(QWidget *parent);
    ~SplashWindow() override;
    void Hide();

    QSvgRenderer picture_;
};

} // namespace norvane
