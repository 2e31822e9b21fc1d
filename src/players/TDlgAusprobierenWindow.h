// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "players/RuleTrial.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

// The bars of the game lengths (QPainter: a chart library would be loaded
// with the program for one small picture).
class TrialChart : public QWidget
{
public:
    explicit TrialChart(QWidget *parent = nullptr);
    void SetResult(const RuleTrial::Result &result);
    QSize sizeHint() const override { return {420, 150}; }
    bool HasBars() const { return !bars_.empty(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::vector<int64_t> bars_;
    int step_ = 1;
    int64_t unfinished_ = 0;
};

// "Regeln ausprobieren": plays the trial games of a rule set on threads of
// their own while the window stays usable (progress bar, "Abbrechen"), then
// shows the figures and the chart of game lengths.
class TDlgAusprobierenWindow : public QDialog
{
    Q_OBJECT
public:
    TDlgAusprobierenWindow(const RuleTrial::Input &input, int jobs, QWidget *parent = nullptr);
    ~TDlgAusprobierenWindow() override;

    // Starts the games (the window's showing does it too).
    void Start();
    bool Running() const { return worker_.joinable(); }
    // The result once the games are done (not cancelled).
    const RuleTrial::Result *Result() const { return done_ ? &result_ : nullptr; }

    QLabel *Figures() const { return figures_; }
    QLabel *Warning() const { return warning_; }
    TrialChart *Chart() const { return chart_; }
    QPushButton *CancelButton() const { return cancel_; }

    // The figures as the window shows them, one line each.
    static QString FiguresText(const RuleTrial::Result &r, const RuleTrial::Input &input);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Poll();
    void Stop();

    RuleTrial::Input input_;
    int jobs_;
    QLabel *heading_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *close_ = nullptr;
    QLabel *warning_ = nullptr;
    QLabel *figures_ = nullptr;
    TrialChart *chart_ = nullptr;
    QTimer poll_;
    std::thread worker_;
    std::atomic<int64_t> gamesDone_{0};
    std::atomic<bool> cancelRequested_{false};
    std::atomic<bool> finished_{false};
    RuleTrial::Result result_;
    bool done_ = false;
    bool started_ = false;
};
