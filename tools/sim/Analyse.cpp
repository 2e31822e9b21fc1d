// SPDX-License-Identifier: GPL-3.0-or-later
#include "Analyse.h"
#include "../ToolText.h"

#include "options/TDlgRegeln.h"
#include "options/TDlgWertung.h"

#include <QFile>

#include <cstdio>
#include <thread>

namespace
{

// Reads the options of an analysis, gathers its rule sets and prints the result of one trial for
// each. RunAnalyse leads: ParseAnalyseOptions fills an AnalyseOptions, ParseRuleList adds the sets
// of a rules file, and no trial starts before both have succeeded. Both report trouble through the
// same error text, which RunAnalyse prints with the usage before it returns 2. Rule texts are
// checked early by IsRuleText but stay text until just before their trial.
const char kAnalyseUsage[] =
    "Usage: zibzib-sim --analyse (--rules TEXT | --rules-file FILE) [--players K] [--kinds A,B,C]\n"
    "                  [--scoring TEXT] [--games N | --seed-range A:B] [--max-turns T] [--jobs J]\n"
    "                  [--format csv|json] [--no-header] [--pace-ms MS]\n";

// Plain decimal digits within lo ... hi.
std::optional<int64_t> Number(const QString &text, int64_t lo, int64_t hi)
{
    int64_t v = 0;
    if (!ToolText::PlainNumber(text, lo, hi, v))
        return std::nullopt;
    return v;
}

// Tries the text on a throwaway TDlgRegeln, the same reader RunAnalyse uses later, so a text
// accepted here needs no second check there. The length is compared first, so more than 64
// characters never reach the reader.
bool IsRuleText(const QString &text)
{
    TDlgRegeln probe;
    return text.size() <= 64 && probe.FromText(text);
}

// Writes UTF-8 whatever the locale is. It does not flush; RunAnalyse does that after each result.
void PrintLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

} // namespace

// Goes through the arguments once, in any order, and checks each value as it is read; rules that
// concern two options wait until after the loop. A repeated --rules adds another set, while a
// repeated number replaces the earlier one.
std::optional<AnalyseOptions> ParseAnalyseOptions(const QStringList &args, QString &error)
{
    AnalyseOptions o;
    // Set before the loop, so that --pace-ms can replace it.
    o.input.paceMs = RuleTrial::ComputerPaceMs(5, 16);
    bool haveRange = false, haveGames = false;
    // Stores the message and yields nullopt, so that each refusal below is a single return
    // statement.
    const auto fail = [&](const QString &message) {
        error = message;
        return std::nullopt;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString &flag = args[i];
        if (flag == QLatin1String("--analyse"))
            continue;
        if (flag == QLatin1String("--help")) {
            o.help = true;
            // Returns at once: later arguments are not looked at and the checks after the loop do
            // not apply. A bad argument before --help is still refused.
            return o;
        }
        if (flag == QLatin1String("--no-header")) {
            o.header = false;
            continue;
        }
        // Each name listed here needs a branch in the chain below. The value is consumed before
        // the chain starts, so a name without a branch would be swallowed without a message.
        static const QStringList kWithValue = {"--rules", "--rules-file", "--players", "--kinds",  "--scoring",
                                               "--games", "--seed-range", "--max-turns", "--jobs", "--format",
                                               "--pace-ms"};
        if (!kWithValue.contains(flag))
            return fail(QStringLiteral("--analyse: unknown argument: %1").arg(flag));
        if (i + 1 >= args.size())
            return fail(QStringLiteral("%1 needs a value").arg(flag));
        const QString value = args[++i];
        if (flag == QLatin1String("--rules")) {
            if (!IsRuleText(value))
                return fail(QStringLiteral("--rules: cannot read the rule text \"%1\"").arg(value));
            o.rules << value;
        } else if (flag == QLatin1String("--rules-file")) {
            o.rulesFile = value;
        } else if (flag == QLatin1String("--players")) {
            const auto n = Number(value, 2, 4);
            if (!n)
                return fail(QStringLiteral("--players must be 2, 3 or 4, not \"%1\"").arg(value));
            o.input.players = int(*n);
        } else if (flag == QLatin1String("--kinds")) {
            const QStringList parts = value.split(QLatin1Char(','));
            // Checked before the loop, so k stays within 0 ... 2. Index 0 belongs to seat 2: "1,2"
            // sets seats 2 and 3 and leaves seat 4 as it was.
            if (parts.size() > 3)
                return fail(QStringLiteral("--kinds takes at most three kinds (seats 2 ... 4)"));
            for (int k = 0; k < parts.size(); ++k) {
                const auto n = Number(parts[k], 1, 2);
                if (!n)
                    return fail(
                        QStringLiteral("--kinds: each kind is 1 (Einfach) or 2 (Taktisch), not \"%1\"").arg(parts[k]));
                o.input.kinds[k] = int(*n);
            }
        } else if (flag == QLatin1String("--scoring")) {
            TDlgWertung probe;
            if (value.size() > 128 || !probe.FromText(value))
                return fail(QStringLiteral("--scoring: cannot read the scoring text \"%1\"").arg(value));
            // Unlike the rules, the scoring is kept as a parsed set, because one scoring serves
            // all the trials.
            o.input.scoring = probe.MatchSet();
        } else if (flag == QLatin1String("--games")) {
            const auto n = Number(value, 1, AnalyseOptions::kMaxGames);
            if (!n)
                return fail(QStringLiteral("--games must be a number 1 ... %1, not \"%2\"")
                                .arg(AnalyseOptions::kMaxGames)
                                .arg(value));
            o.input.games = int(*n);
            // Remembered apart from the value, since a given number may equal the default and
            // would not show that the option was used.
            haveGames = true;
        } else if (flag == QLatin1String("--seed-range")) {
            const QStringList ends = value.split(QLatin1Char(':'));
            const auto a = ends.size() == 2 ? Number(ends[0], 0, AnalyseOptions::kMaxMatchNumber) : std::nullopt;
            const auto b = ends.size() == 2 ? Number(ends[1], 1, AnalyseOptions::kMaxMatchNumber) : std::nullopt;
            // B minus A is the number of matches, so B itself is not part of the range: 0:1000000
            // just fits, 0:1000001 is too long and 5:5 is empty. The limits in Number keep the
            // subtraction far from overflow.
            if (!a || !b || *b <= *a || *b - *a > AnalyseOptions::kMaxRangeMatches)
                return fail(QStringLiteral("--seed-range takes A:B, match numbers with A < B and at most %1 "
                                           "matches, not \"%2\"")
                                .arg(AnalyseOptions::kMaxRangeMatches)
                                .arg(value));
            o.input.matchBegin = *a;
            o.input.matchEnd = *b;
            haveRange = true;
        } else if (flag == QLatin1String("--max-turns")) {
            const auto n = Number(value, 1, AnalyseOptions::kMaxTurnBound);
            if (!n)
                return fail(QStringLiteral("--max-turns must be a number 1 ... %1, not \"%2\"")
                                .arg(AnalyseOptions::kMaxTurnBound)
                                .arg(value));
            o.input.turnBound = int(*n);
        } else if (flag == QLatin1String("--jobs")) {
            const auto n = Number(value, 1, 64);
            if (!n)
                return fail(QStringLiteral("--jobs must be a number 1 ... 64, not \"%1\"").arg(value));
            o.jobs = int(*n);
        } else if (flag == QLatin1String("--format")) {
            if (value != QLatin1String("csv") && value != QLatin1String("json"))
                return fail(QStringLiteral("--format is csv or json, not \"%1\"").arg(value));
            o.json = value == QLatin1String("json");
        } else if (flag == QLatin1String("--pace-ms")) {
            const auto n = Number(value, 0, 60000);
            if (!n)
                return fail(QStringLiteral("--pace-ms must be a number 0 ... 60000, not \"%1\"").arg(value));
            o.input.paceMs = int(*n);
        }
    }
    // Equal answers mean that both sources were given or neither was, so one comparison refuses
    // both cases. An empty file name counts as none.
    if (o.rules.isEmpty() == o.rulesFile.isEmpty())
        return fail(QStringLiteral("--analyse takes either --rules or --rules-file"));
    if (haveRange && haveGames)
        return fail(QStringLiteral("--games and --seed-range exclude each other"));
    return o;
}

// Appends to rules and stops at the first bad line, leaving the sets read before it in the list;
// RunAnalyse then drops the whole options object. A file with only comments and blank lines
// succeeds and adds nothing.
bool ParseRuleList(const QByteArray &bytes, QStringList &rules, QString &error)
{
    int lineNumber = 0;
    for (const QByteArray &raw : bytes.split('\n')) {
        // Counted before blank lines and comments are skipped, so the number in a message is the
        // line's place in the file.
        ++lineNumber;
        // Trimming also removes the carriage return of a line that ends in CR LF.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!IsRuleText(line)) {
            error = QStringLiteral("line %1 is no rule text: \"%2\"").arg(lineNumber).arg(line.left(64));
            return false;
        }
        // Tested before appending: the set that reaches kMaxRuleSets is still taken, the next one
        // is refused.
        if (rules.size() >= AnalyseOptions::kMaxRuleSets) {
            error = QStringLiteral("more than %1 rule sets").arg(AnalyseOptions::kMaxRuleSets);
            return false;
        }
        rules << line;
    }
    return true;
}

int RunAnalyse(const QStringList &args)
{
    QString error;
    std::optional<AnalyseOptions> parsed = ParseAnalyseOptions(args, error);
    if (parsed && parsed->help) {
        std::fputs(kAnalyseUsage, stdout);
        return 0;
    }
    // The three failures in this block fill error and empty parsed, so they leave through the same
    // exit as a bad argument.
    if (parsed && !parsed->rulesFile.isEmpty()) {
        QFile file(parsed->rulesFile);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("--rules-file: cannot read \"%1\"").arg(parsed->rulesFile);
            parsed.reset();
        } else if (file.size() > AnalyseOptions::kMaxFileBytes) {
            error = QStringLiteral("--rules-file: \"%1\" is larger than 16 MiB").arg(parsed->rulesFile);
            parsed.reset();
        } else if (!ParseRuleList(file.read(AnalyseOptions::kMaxFileBytes), parsed->rules, error)) {
            error = QStringLiteral("--rules-file: ") + error;
            parsed.reset();
        }
    }
    if (!parsed) {
        std::fprintf(stderr, "zibzib-sim: %s\n%s", error.toLocal8Bit().constData(), kAnalyseUsage);
        return 2;
    }
    const AnalyseOptions &o = *parsed;
    // hardware_concurrency may return 0 when the number of cores is unknown; at least one job is
    // used then.
    const int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    if (o.header && !o.json)
        PrintLine(RuleTrial::CsvHeader());
    for (const QString &text : o.rules) {
        RuleTrial::Input input = o.input;
        // A new owner for each text, so nothing of the previous rule set can carry over. The
        // result of FromText is not tested because IsRuleText has already accepted the text.
        TDlgRegeln owner;
        owner.FromText(text);
        input.rules = owner.MatchSet();
        const RuleTrial::Result r = RuleTrial::Run(input, jobs);
        PrintLine(o.json ? RuleTrial::JsonLine(r) : RuleTrial::CsvRow(r));
        // Hands each result on as soon as it is ready; a pipe or a file would otherwise receive it
        // only when the buffer fills or the program ends.
        std::fflush(stdout);
    }
    return 0;
}
