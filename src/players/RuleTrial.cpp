// SPDX-License-Identifier: GPL-3.0-or-later
#include "players/RuleTrial.h"

#include "options/OptionText.h"
#include "players/DemoMatch.h"

#include <QLocale>

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace RuleTrial
{

namespace
{

// One single game as the trial keeps it.
struct GameRecord {
    int turns = 0;
    bool finished = false;
    uint8_t winner = 0; // first out
    uint8_t opener = 0; // the seat that moved first
    std::array<uint32_t, kEffectCount> effects{};
    int largestPenalty = 0;
};

struct MatchRecord {
    std::vector<GameRecord> games;
    bool ended = false; // came to its end (not stopped by the bound or the game count)
    int64_t turns = 0;
};

// A table of its own for one thread, set up once for the input.
class TrialTable
{
public:
    explicit TrialTable(const Input &in) : in_(in)
    {
        m_.Regeln.OwnSet() = in.rules;
        m_.Wertung.OwnSet() = in.scoring;
        m_.SetKinds(in.kinds);
        m_.Table.Record = false;
        m_.Engine.ShowRundeButton();
        m_.Table.OnInterimResult = [this] { GameEnded(); };
    }

    // Plays the match until it ends, a game passes the bound, maxGames games
    // have ended or cancel is set.
    MatchRecord Play(uint32_t seed, int maxGames, std::atomic<int64_t> *gamesDone, const std::atomic<bool> *cancel)
    {
        record_ = MatchRecord();
        gamesDone_ = gamesDone;
        m_.Table.Effects = {};
        current_ = GameRecord();
        m_.Random.SetSeed(seed);
        m_.Play(in_.players, 0);
        while (m_.Table.TimerPending()) {
            if (current_.turns == 0)
                current_.opener = m_.Engine.CurrentSeat;
            ++current_.turns;
            ++record_.turns;
            m_.Engine.TimerComputerTimer();
            if (int(record_.games.size()) >= maxGames)
                break;
            if (current_.turns >= in_.turnBound) {
                Keep(false);
                break;
            }
            if ((current_.turns & 1023) == 0 && cancel && cancel->load(std::memory_order_relaxed))
                break;
        }
        record_.ended = !m_.Table.TimerPending();
        if (!record_.ended) {
            // Stopped in the middle: ended as an abandoned match is, so the next starts afresh.
            m_.Engine.Phase = 4;
            m_.Engine.EndMatch();
        }
        return std::move(record_);
    }

private:
    void GameEnded()
    {
        current_.winner = uint8_t(m_.Engine.FirstFinisher);
        Keep(true);
    }

    void Keep(bool finished)
    {
        current_.finished = finished;
        current_.effects = m_.Table.Effects.fired;
        current_.largestPenalty = m_.Table.Effects.largestPenalty;
        record_.games.push_back(current_);
        current_ = GameRecord();
        m_.Table.Effects = {};
        if (gamesDone_)
            gamesDone_->fetch_add(1, std::memory_order_relaxed);
    }

    const Input &in_;
    DemoMatch m_;
    MatchRecord record_;
    GameRecord current_;
    std::atomic<int64_t> *gamesDone_ = nullptr;
};

// The sums over the games taken so far. Every field only adds up (or takes
// the larger), so the matches may come in any order; memory does not grow
// with the number of games.
struct Tally {
    explicit Tally(const Input &in) : lengths(size_t(in.turnBound) + 1, 0) {}

    void Add(const MatchRecord &m, size_t games, int players, const std::array<int, 3> &kinds)
    {
        ++matches;
        if (m.ended && games == m.games.size()) {
            ++matchesEnded;
            endedTurns += m.turns;
            endedGames += int64_t(games);
        }
        for (size_t i = 0; i < games; ++i) {
            const GameRecord &g = m.games[i];
            ++this->games;
            for (int e = 0; e < kEffectCount; ++e)
                effects[e] += g.effects[e];
            largestPenalty = std::max(largestPenalty, g.largestPenalty);
            if (!g.finished) {
                ++unfinished;
                continue;
            }
            ++lengths[size_t(std::clamp(g.turns, 0, int(lengths.size()) - 1))];
            turnSum += g.turns;
            if (g.winner >= 1 && g.winner <= players) {
                ++winsBySeat[g.winner];
                ++winsByKind[KindOf(g.winner, kinds)];
                if (g.winner == g.opener)
                    ++winsByOpener;
            }
        }
    }

    static int KindOf(int seat, const std::array<int, 3> &kinds)
    {
        return seat == 1 ? KindTaktisch : (kinds[size_t(seat - 2)] == KindEinfach ? KindEinfach : KindTaktisch);
    }

    // The smallest length that at least percent % of the games that ended do not exceed.
    int Percentile(int percent) const
    {
        const int64_t finished = games - unfinished;
        if (finished == 0)
            return 0;
        const int64_t rank = std::max<int64_t>(1, (finished * percent + 99) / 100);
        int64_t seen = 0;
        for (size_t t = 0; t < lengths.size(); ++t) {
            seen += lengths[t];
            if (seen >= rank)
                return int(t);
        }
        return int(lengths.size()) - 1;
    }

    std::vector<int64_t> lengths; // games that ended, by turns
    int64_t matches = 0, matchesEnded = 0, endedTurns = 0, endedGames = 0;
    int64_t games = 0, unfinished = 0, turnSum = 0;
    std::array<int64_t, kEffectCount> effects{};
    int largestPenalty = 0;
    std::array<int64_t, 5> winsBySeat{};
    std::array<int64_t, 3> winsByKind{};
    int64_t winsByOpener = 0;
};

Result Summarise(const Input &in, const Tally &t, bool cancelled)
{
    Result r;
    r.ruleText = OptionSetToText(in.rules);
    r.players = in.players;
    r.kinds = in.kinds;
    r.matchBegin = in.matchEnd > in.matchBegin ? in.matchBegin : 0;
    r.cancelled = cancelled;
    for (int seat = 1; seat <= in.players; ++seat)
        ++r.seatsOfKind[size_t(Tally::KindOf(seat, in.kinds))];
    r.matches = t.matches;
    r.matchesEnded = t.matchesEnded;
    r.games = t.games;
    r.unfinished = t.unfinished;
    r.largestPenalty = t.largestPenalty;
    r.winsBySeat = t.winsBySeat;
    r.winsByKind = t.winsByKind;
    r.winsByOpener = t.winsByOpener;
    r.turnsMedian = t.Percentile(50);
    r.turnsP90 = t.Percentile(90);
    const int64_t finished = t.games - t.unfinished;
    r.turnsMean = finished > 0 ? double(t.turnSum) / double(finished) : 0.0;
    if (t.matchesEnded > 0) {
        r.gamesPerMatch = double(t.endedGames) / double(t.matchesEnded);
        r.turnsPerMatch = double(t.endedTurns) / double(t.matchesEnded);
    }
    r.gameSeconds = r.turnsMedian * in.paceMs / 1000.0;
    r.matchSeconds = r.turnsPerMatch * in.paceMs / 1000.0;
    for (int e = 0; e < kEffectCount; ++e)
        r.effectsPerGame[size_t(e)] = t.games ? double(t.effects[size_t(e)]) / double(t.games) : 0.0;

    // About twenty bars up to the longest game that ended.
    constexpr int kBars = 20;
    int longest = 0;
    for (size_t len = 0; len < t.lengths.size(); ++len)
        if (t.lengths[len] > 0)
            longest = int(len);
    r.histogramStep = std::max(1, (longest + kBars) / kBars);
    r.histogram.assign(finished > 0 ? size_t(longest / r.histogramStep + 1) : 0, 0);
    for (size_t len = 0; len < t.lengths.size(); ++len)
        if (t.lengths[len] > 0)
            r.histogram[len / size_t(r.histogramStep)] += t.lengths[len];
    return r;
}

} // namespace

int ComputerPaceMs(int computerDelay, int cardSpeed)
{
    // The table's timer, then a card move of about 300 pixels at the step,
    // a frame every 8 ms.
    const int timer = computerDelay <= 0 ? 1 : computerDelay * 100;
    const int step = std::clamp(cardSpeed, 0, 24);
    const int move = step > 0 ? (300 + step - 1) / step * 8 : 0;
    return timer + move;
}

uint32_t MatchSeed(const QString &ruleText, int64_t match)
{
    // FNV-1a of the text, then a finaliser so that neighbouring matches start far apart.
    uint32_t h = 2166136261u;
    for (const QChar c : ruleText) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    uint32_t x = h + uint32_t(uint64_t(match) * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

Result Run(const Input &given, int jobs, std::atomic<int64_t> *gamesDone, const std::atomic<bool> *cancel)
{
    Input in = given;
    TDlgRegeln::NormaliseSet(in.rules);
    TDlgWertung::NormaliseSet(in.scoring);
    in.players = std::clamp(in.players, 2, 4);
    in.turnBound = std::max(1, in.turnBound);
    in.games = std::max(0, in.games);
    jobs = std::clamp(jobs, 1, 64);
    const QString text = OptionSetToText(in.rules);
    const bool byRange = in.matchEnd > in.matchBegin;

    // Matches are handed out in order. A range takes every match whole, in
    // whatever order they finish. The game count takes the matches in their
    // order, the last one only in part, so each waits until those before it
    // are in; the run stops once they hold enough games. Either way the
    // figures never depend on the threads.
    std::mutex lock;
    Tally tally(in);
    std::deque<std::optional<MatchRecord>> waiting; // by match number, from taken on
    int64_t next = byRange ? in.matchBegin : 0;
    int64_t taken = 0;     // game count: the matches before this one are in the tally
    int64_t gamesTaken = 0;
    bool stop = !byRange && in.games == 0;
    const auto worker = [&] {
        TrialTable table(in);
        for (;;) {
            int64_t match;
            {
                std::lock_guard<std::mutex> hold(lock);
                if (stop || (byRange && next >= in.matchEnd) || (cancel && cancel->load()))
                    return;
                match = next++;
            }
            const int maxGames = byRange ? INT32_MAX : in.games;
            MatchRecord record = table.Play(MatchSeed(text, match), maxGames, gamesDone, cancel);
            std::lock_guard<std::mutex> hold(lock);
            if (byRange) {
                tally.Add(record, record.games.size(), in.players, in.kinds);
                continue;
            }
            const size_t slot = size_t(match - taken);
            if (waiting.size() <= slot)
                waiting.resize(slot + 1);
            waiting[slot] = std::move(record);
            while (!stop && !waiting.empty() && waiting.front()) {
                const MatchRecord &m = *waiting.front();
                const size_t games = size_t(std::min<int64_t>(int64_t(m.games.size()), in.games - gamesTaken));
                tally.Add(m, games, in.players, in.kinds);
                gamesTaken += int64_t(games);
                waiting.pop_front();
                ++taken;
                stop = gamesTaken >= in.games;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j)
        threads.emplace_back(worker);
    worker();
    for (std::thread &t : threads)
        t.join();
    return Summarise(in, tally, cancel && cancel->load());
}

namespace
{

QString Fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

QString KindsText(const std::array<int, 3> &kinds, int players)
{
    QString text;
    for (int seat = 2; seat <= players; ++seat) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(kinds[seat - 2]);
    }
    return text;
}

double Share(int64_t part, int64_t whole)
{
    return whole > 0 ? double(part) / double(whole) : 0.0;
}

// The columns of a row, in order: name and value (quoted marks a text).
struct Column {
    const char *name;
    QString value;
    bool text;
};

std::vector<Column> Columns(const Result &r)
{
    std::vector<Column> c = {
        {"rules", r.ruleText, true},
        {"players", QString::number(r.players), false},
        {"kinds", KindsText(r.kinds, r.players), true},
        {"first_match", QString::number(r.matchBegin), false},
        {"matches", QString::number(r.matches), false},
        {"games", QString::number(r.games), false},
        {"unfinished", QString::number(r.unfinished), false},
        {"turns_median", QString::number(r.turnsMedian), false},
        {"turns_p90", QString::number(r.turnsP90), false},
        {"turns_mean", Fixed(r.turnsMean, 2), false},
        {"games_per_match", Fixed(r.gamesPerMatch, 2), false},
        {"turns_per_match", Fixed(r.turnsPerMatch, 1), false},
        {"game_seconds", Fixed(r.gameSeconds, 1), false},
        {"match_seconds", Fixed(r.matchSeconds, 1), false},
    };
    static const char *const kEffectNames[kEffectCount] = {"runde", "sieben", "acht", "neun", nullptr,
                                                           "bube",  "dame",   "koenig", "as"};
    for (int e = 1; e < kEffectCount; ++e)
        if (kEffectNames[e])
            c.push_back({kEffectNames[e], Fixed(r.effectsPerGame[e], 3), false});
    c.push_back({kEffectNames[kRundeEffect], Fixed(r.effectsPerGame[kRundeEffect], 3), false});
    c.push_back({"largest_penalty", QString::number(r.largestPenalty), false});
    c.push_back({"win_taktisch", Fixed(Share(r.winsByKind[2], r.finished()), 4), false});
    c.push_back({"win_einfach", Fixed(Share(r.winsByKind[1], r.finished()), 4), false});
    for (int seat = 1; seat <= 4; ++seat)
        c.push_back({seat == 1 ? "win_seat1" : seat == 2 ? "win_seat2" : seat == 3 ? "win_seat3" : "win_seat4",
                     Fixed(Share(r.winsBySeat[seat], r.finished()), 4), false});
    c.push_back({"win_opener", Fixed(Share(r.winsByOpener, r.finished()), 4), false});
    return c;
}

} // namespace

QString CsvHeader()
{
    QString line;
    for (const Column &c : Columns(Result()))
        line += (line.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1String(c.name);
    return line;
}

QString CsvRow(const Result &r)
{
    QString line;
    for (const Column &c : Columns(r)) {
        if (!line.isEmpty())
            line += QLatin1Char(',');
        // The rule text and the kinds hold commas; they hold no quotes.
        line += c.text ? QLatin1Char('"') + c.value + QLatin1Char('"') : c.value;
    }
    return line;
}

QString JsonLine(const Result &r)
{
    QString line = QStringLiteral("{");
    for (const Column &c : Columns(r)) {
        if (line.size() > 1)
            line += QLatin1Char(',');
        line += QLatin1Char('"') + QLatin1String(c.name) + QStringLiteral("\":");
        line += c.text ? QLatin1Char('"') + c.value + QLatin1Char('"') : c.value;
    }
    line += QStringLiteral(",\"histogram_step\":") + QString::number(r.histogramStep) + QStringLiteral(",\"histogram\":[");
    for (size_t i = 0; i < r.histogram.size(); ++i)
        line += (i ? QStringLiteral(",") : QString()) + QString::number(r.histogram[i]);
    line += QStringLiteral("]}");
    return line;
}

QString GermanNumber(double value, int decimals)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(value, 'f', decimals);
}

QString UnfinishedWarning(const Result &r)
{
    if (r.unfinished == 0)
        return QString();
    return QStringLiteral("Mit diesen Regeln endeten %1 von %2 Spielen nicht.")
        .arg(GermanNumber(double(r.unfinished)), GermanNumber(double(r.games)));
}

} // namespace RuleTrial
