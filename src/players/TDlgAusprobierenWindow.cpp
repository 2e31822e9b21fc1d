// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/TDlgAusprobierenWindow.h"

#include "platform/HelpRequest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using RuleTrial::GermanNumber;

namespace
{

// Runs trial games on a worker thread and shows their figures and a chart of game lengths in a
// dialog. Showing the dialog starts the one run it makes; a timer on the window's thread then
// polls an atomic game counter and a finished flag. The result belongs to the worker until the
// thread is joined, so widgets and chart read it only afterwards. Both ways out, the normal end
// and the stop, join the thread, and whether it is still joinable tells if a run remains to be
// wound up.
QString Percent(int64_t part, int64_t whole)
{
    // With no games to count from, the share is shown as 0 instead of dividing by zero; 500 of
    // 2000 gives 25.
    return GermanNumber(whole > 0 ? 100.0 * double(part) / double(whole) : 0.0) + QStringLiteral(" %");
}

// "etwa 40 s", "etwa 6 min", "etwa 1,5 h".
QString Duration(double seconds)
{
    // Units change at 90, not 60, so 75 seconds stay seconds, 360 become 6 minutes and 5400 become
    // 1,5 hours.
    if (seconds < 90)
        return QStringLiteral("etwa %1 s").arg(GermanNumber(seconds));
    if (seconds < 90 * 60)
        return QStringLiteral("etwa %1 min").arg(GermanNumber(seconds / 60));
    return QStringLiteral("etwa %1 h").arg(GermanNumber(seconds / 3600, 1));
}

QString Places(int n)
{
    return n == 1 ? QStringLiteral("1 Platz") : QStringLiteral("%1 Plätze").arg(n);
}

// The names of the counted effects, by card value (0 "Runde").
const char16_t *const kEffectNames[RuleTrial::kEffectCount] = {u"Runde", u"Sieben", u"Acht", u"Neun", nullptr,
                                                               u"Bube",  u"Dame",   u"Herz-König", u"As"};

} // namespace

TrialChart::TrialChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChartLaengen"));
    setMinimumSize(320, 120);
}

// Copies what the chart needs, so painting later does not depend on the caller's result staying
// alive.
void TrialChart::SetResult(const RuleTrial::Result &result)
{
    bars_ = result.histogram;
    step_ = result.histogramStep;
    unfinished_ = result.unfinished;
    update();
}

void TrialChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (bars_.empty() && unfinished_ == 0)
        return;
    const QFontMetrics fm = p.fontMetrics();
    const int textH = fm.height();
    // Leaves a strip of text height above the bars for the titles and one below for the axis
    // numbers.
    const QRect area = rect().adjusted(8, textH + 6, -8, -(textH + 6));
    // One gap and one bar more for the games that did not end.
    const int places = int(bars_.size()) + (unfinished_ > 0 ? 2 : 0);
    // The unfinished games share the scale with the bars, otherwise their bar could grow out of
    // the area.
    int64_t highest = unfinished_;
    for (int64_t b : bars_)
        highest = std::max(highest, b);
    // The slot width stays fractional so that rounding does not add up across the bars: 400 pixels
    // for 18 bars, a gap and the red bar give 20 each.
    const double w = double(area.width()) / std::max(1, places);
    const auto bar = [&](int slot, int64_t count, const QColor &colour) {
        // Rounds to the nearest pixel. With 100 pixels of height and a highest count of 1000, a
        // count of 5 gets one pixel and a count of 4 none.
        const int h = highest > 0 ? int(double(area.height()) * double(count) / double(highest) + 0.5) : 0;
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 that makes the bar
        // end on it. Narrow slots still get a bar one pixel wide.
        const QRectF r(area.left() + slot * w + 1, area.bottom() - h + 1, std::max(1.0, w - 2), h);
        p.fillRect(r, colour);
    };
    for (int i = 0; i < int(bars_.size()); ++i)
        bar(i, bars_[size_t(i)], palette().highlight().color());
    // Takes the last slot; with 18 bars there are 20 places, so slot 18 stays empty and this bar
    // goes into slot 19.
    if (unfinished_ > 0)
        bar(places - 1, unfinished_, QColor(200, 40, 40));
    p.setPen(palette().text().color());
    p.drawLine(area.bottomLeft() + QPoint(0, 1), area.bottomRight() + QPoint(0, 1));
    p.drawText(QRect(0, 0, width(), textH + 4), Qt::AlignCenter, QStringLiteral("Züge je Spiel"));
    const int below = area.bottom() + 3;
    p.drawText(QRect(area.left(), below, 60, textH), Qt::AlignLeft, QStringLiteral("0"));
    // The first turn count past the last bar: 12 bars of step 5 end at 60, the last one covering
    // 55 to 59.
    const int end = int(bars_.size()) * step_;
    const int endX = area.left() + int(bars_.size() * w);
    // The label ends where the length bars end, not at the edge of the area, since the red bar
    // lies outside the scale.
    p.drawText(QRect(endX - 60, below, 60, textH), Qt::AlignRight, GermanNumber(end));
    if (unfinished_ > 0) {
        p.setPen(QColor(200, 40, 40));
        p.drawText(QRect(0, 0, width() - 8, textH + 4), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("nicht beendet"));
    }
}

TDlgAusprobierenWindow::TDlgAusprobierenWindow(const RuleTrial::Input &input, int jobs, QWidget *parent)
    : QDialog(parent), input_(input), jobs_(jobs)
{
    setObjectName(QStringLiteral("TDlgAusprobieren"));
    setWindowTitle(QStringLiteral("Regeln ausprobieren"));
    HelpRequest::Attach(this, HelpContext::Regeln);

    heading_ = new QLabel(QStringLiteral("%1 Einzelspiele mit diesen Regeln, %2 Spieler, alle vom Computer gespielt")
                              .arg(GermanNumber(input.games))
                              .arg(input.players),
                          this);
    heading_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressSpiele"));
    // A QProgressBar with both limits at 0 shows a busy indicator, so the maximum is at least 1.
    progress_->setRange(0, std::max(1, input.games));
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("BtnAbbrechen"));
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("LabelWarnung"));
    warning_->setTextFormat(Qt::PlainText);
    warning_->setWordWrap(true);
    QFont bold = warning_->font();
    bold.setBold(true);
    warning_->setFont(bold);
    QPalette red = warning_->palette();
    red.setColor(QPalette::WindowText, QColor(180, 0, 0));
    warning_->setPalette(red);
    warning_->hide();
    figures_ = new QLabel(this);
    figures_->setObjectName(QStringLiteral("LabelErgebnis"));
    figures_->setTextFormat(Qt::PlainText);
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chart_ = new TrialChart(this);
    chart_->hide();
    close_ = new QPushButton(QStringLiteral("Schließen"), this);
    close_->setObjectName(QStringLiteral("BtnSchliessen"));
    close_->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    auto *running = new QHBoxLayout;
    running->addWidget(progress_, 1);
    running->addWidget(cancel_);
    layout->addLayout(running);
    layout->addWidget(warning_);
    layout->addWidget(figures_);
    layout->addWidget(chart_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    resize(460, 420);

    connect(cancel_, &QPushButton::clicked, this, [this] { Stop(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    poll_.setInterval(40);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
}

TDlgAusprobierenWindow::~TDlgAusprobierenWindow()
{
    // Destroying a joinable std::thread ends the program, and the worker uses members of this
    // object. The labels Stop() writes to still exist here, as child widgets go with the base
    // class.
    Stop();
}

void TDlgAusprobierenWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Start();
}

void TDlgAusprobierenWindow::Start()
{
    // Never reset, so showing the window again neither repeats a run nor assigns over a thread
    // that is still joinable.
    if (started_)
        return;
    started_ = true;
    worker_ = std::thread([this] {
        result_ = RuleTrial::Run(input_, jobs_, &gamesDone_, &cancelRequested_);
        // Set last, after the result is complete; Poll() relies on that order.
        finished_.store(true);
    });
    poll_.start();
}

void TDlgAusprobierenWindow::Poll()
{
    // The counter only feeds the display, so relaxed order is enough. The clamp keeps the value
    // within the bar's range and within an int.
    progress_->setValue(int(std::min<int64_t>(gamesDone_.load(std::memory_order_relaxed), input_.games)));
    if (!finished_.load())
        return;
    poll_.stop();
    // Returns almost at once, as the flag is the worker's last act. From here on Running() is
    // false and result_ may be read.
    worker_.join();
    cancel_->setEnabled(false);
    if (result_.cancelled) {
        figures_->setText(QStringLiteral("Abgebrochen."));
        return;
    }
    // Makes Result() hand out the figures; after a cancelled run it keeps returning null.
    done_ = true;
    progress_->setValue(progress_->maximum());
    const QString warning = RuleTrial::UnfinishedWarning(result_);
    warning_->setText(warning);
    warning_->setVisible(!warning.isEmpty());
    figures_->setText(FiguresText(result_, input_));
    chart_->SetResult(result_);
    chart_->show();
}

// Does nothing before the start, after Poll() has joined or on a second call, so finished figures
// are not overwritten by the cancel text.
void TDlgAusprobierenWindow::Stop()
{
    if (!worker_.joinable())
        return;
    // Must come before the join, or the window would block until the whole trial had been played.
    cancelRequested_.store(true);
    poll_.stop();
    worker_.join();
    cancel_->setEnabled(false);
    figures_->setText(QStringLiteral("Abgebrochen."));
}

// The close button, Escape and the window's own close control all arrive here, so the worker has
// ended before the dialog goes away.
void TDlgAusprobierenWindow::reject()
{
    Stop();
    QDialog::reject();
}

QString TDlgAusprobierenWindow::FiguresText(const RuleTrial::Result &r, const RuleTrial::Input &input)
{
    QStringList lines;
    lines << QStringLiteral("Züge je Spiel: Median %1, bei 90 % der Spiele höchstens %2")
                 .arg(GermanNumber(r.turnsMedian), GermanNumber(r.turnsP90));
    QString duration = QStringLiteral("Beim jetzigen Computertempo dauert ein Spiel %1").arg(Duration(r.gameSeconds));
    // The match figures are averages over ended matches and mean nothing without one. A whole
    // average such as 3 is shown without decimals, 3,5 with one.
    if (r.matchesEnded > 0)
        duration += QStringLiteral(", eine Partie (%1 Spiele) %2")
                        .arg(GermanNumber(r.gamesPerMatch, r.gamesPerMatch == int(r.gamesPerMatch) ? 0 : 1),
                             Duration(r.matchSeconds));
    lines << duration + QLatin1Char('.');
    lines << QStringLiteral("Nicht beendet nach %1 Zügen: %2 von %3 Spielen")
                 .arg(GermanNumber(input.turnBound), GermanNumber(double(r.unfinished)), GermanNumber(double(r.games)));
    QStringList effects;
    // Card values in rising order, then the announcement. Value 4 is left out because its name is
    // a null pointer.
    for (int e : {1, 2, 3, 5, 6, 7, 8, RuleTrial::kRundeEffect})
        if (r.effectsPerGame[e] > 0)
            effects << QString::fromUtf16(kEffectNames[e]) + QLatin1Char(' ') + GermanNumber(r.effectsPerGame[e], 1);
    lines << QStringLiteral("Wirkungen je Spiel: ") +
                 (effects.isEmpty() ? QStringLiteral("keine") : effects.join(QStringLiteral(", ")));
    lines << (r.largestPenalty > 0 ? QStringLiteral("Größte Strafe: %1 Karten ziehen").arg(r.largestPenalty)
                                   : QStringLiteral("Keine Strafe zu ziehen"));
    QStringList kinds;
    // The stronger kind comes first, and a kind without a seat gets no entry.
    for (int kind : {2, 1})
        if (r.seatsOfKind[kind] > 0)
            kinds << QStringLiteral("%1 (%2) %3")
                         .arg(kind == 2 ? QStringLiteral("Taktisch") : QStringLiteral("Einfach"),
                              Places(r.seatsOfKind[kind]), Percent(r.winsByKind[kind], r.finished()));
    lines << QStringLiteral("Siege nach Spielstärke: ") + kinds.join(QStringLiteral(", "));
    QStringList seats;
    // Shares refer to the games that ended: with 3 of 2000 unfinished, the base is 1997. Index 0
    // of the wins is unused, so seats count from 1.
    for (int seat = 1; seat <= r.players; ++seat)
        seats << QStringLiteral("%1: %2").arg(seat).arg(Percent(r.winsBySeat[seat], r.finished()));
    lines << QStringLiteral("Siege nach Platz: ") + seats.join(QStringLiteral(", ")) +
                 QStringLiteral("; wer anfängt, gewinnt %1").arg(Percent(r.winsByOpener, r.finished()));
    return lines.join(QLatin1Char('\n'));
}
