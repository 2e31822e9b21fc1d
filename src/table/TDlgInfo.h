// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;
class QScrollArea;

// The about box, which also serves as the start-up picture: shown without
// being modal while the program starts, closed by its timer, and later shown
// modally from the help menu.
class TDlgInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgInfo(QWidget *parent = nullptr);

    // Shows the window as start-up picture (shorter, without scroll bar).
    void ShowSplash();
    // Starts the timer that ends the start-up picture.
    void StartSplashTimer();
    // The about box from the menu; does nothing while the window is visible.
    void ShowAbout();

    bool SplashTimerActive() const { return timer_.isActive(); }
    const QTimer &SplashTimer() const { return timer_; }
    bool ShowingSplash() const { return splash_; }
    // The height the window takes the next time it is shown.
    static int NextHeight();

    // Opens the hint of a clicked element when it is a web address.
    static bool OpenHint(const QString &hint);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void changeEvent(QEvent *event) override;

private:
    QScrollArea *scroll_ = nullptr;
    QPushButton *ok_ = nullptr;
    QTimer timer_;
    bool splash_ = false;
};
