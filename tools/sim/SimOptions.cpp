// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimOptions.h"
#include "../ToolText.h"

#include "options/TDlgRegeln.h"
#include "options/TDlgWertung.h"

// Turns the simulator's arguments into a SimOptions in a single pass. Each value is checked as
// soon as it is read, and the first bad one ends the parse with a message in error. Rule and
// scoring texts are only tried out here and stay text, so the caller has to read them again. What
// must be present is checked after the loop, which a request for help never reaches.
std::optional<SimOptions> ParseSimOptions(const QStringList &args, QString &error)
{
    SimOptions o;
    // Seed 0 is valid, so the default cannot show whether --seed was given. The players need no
    // such flag, since 0 lies outside 2 ... 4.
    bool haveSeed = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &flag = args[i];
        if (flag == QLatin1String("--log")) {
            o.log = true;
            continue;
        }
        if (flag == QLatin1String("--help")) {
            o.help = true;
            // Returns before the check for required options, so --help works alone. The caller
            // must test help first, as players may still be 0 here.
            return o;
        }
        // A name in this list needs its own branch below, or its value would be consumed without
        // effect.
        static const QStringList kWithValue = {"--seed",  "--players", "--rules",   "--scoring",
                                               "--kinds", "--level",   "--matches", "--max-turns"};
        if (!kWithValue.contains(flag)) {
            error = QStringLiteral("unknown argument: %1").arg(flag);
            return std::nullopt;
        }
        if (i + 1 >= args.size() || ToolText::LooksLikeOption(args[i + 1])) {
            error = QStringLiteral("%1 needs a value").arg(flag);
            return std::nullopt;
        }
        const QString value = args[++i];
        // Shared by the number options; each branch stores it only after PlainNumber has accepted
        // the range.
        int64_t n = 0;
        if (flag == QLatin1String("--seed")) {
            if (!ToolText::PlainNumber(value, 0, UINT32_MAX, n)) {
                error = QStringLiteral("--seed must be a number 0 ... 4294967295, not \"%1\"").arg(value);
                return std::nullopt;
            }
            // The range check makes this cast exact: 4294967295 still fits, 4294967296 was refused
            // above.
            o.seed = uint32_t(n);
            haveSeed = true;
        } else if (flag == QLatin1String("--players")) {
            if (!ToolText::PlainNumber(value, 2, 4, n)) {
                error = QStringLiteral("--players must be 2, 3 or 4, not \"%1\"").arg(value);
                return std::nullopt;
            }
            o.players = int(n);
        } else if (flag == QLatin1String("--rules")) {
            TDlgRegeln probe;
            if (!probe.FromText(value)) {
                error = QStringLiteral("--rules: cannot read the rule text \"%1\"").arg(value);
                return std::nullopt;
            }
            o.rules = value;
        } else if (flag == QLatin1String("--scoring")) {
            TDlgWertung probe;
            if (!probe.FromText(value)) {
                error = QStringLiteral("--scoring: cannot read the scoring text \"%1\"").arg(value);
                return std::nullopt;
            }
            o.scoring = value;
        } else if (flag == QLatin1String("--kinds")) {
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() > 3) {
                error = QStringLiteral("--kinds takes at most three kinds (seats 2 ... 4)");
                return std::nullopt;
            }
            // k is the seat minus two, and the size check above keeps it inside the array. Parts
            // not given keep their value, so "1" turns the default 2, 2, 2 into 1, 2, 2.
            for (int k = 0; k < parts.size(); ++k) {
                if (!ToolText::PlainNumber(parts[k], 1, 2, n)) {
                    error =
                        QStringLiteral("--kinds: each kind is 1 (Einfach) or 2 (Taktisch), not \"%1\"").arg(parts[k]);
                    return std::nullopt;
                }
                o.kinds[k] = int(n);
            }
        } else if (flag == QLatin1String("--level")) {
            if (!ToolText::PlainNumber(value, 0, 4, n)) {
                error = QStringLiteral("--level must be a sound level 0 ... 4, not \"%1\"").arg(value);
                return std::nullopt;
            }
            o.level = int(n);
        } else if (flag == QLatin1String("--matches")) {
            if (!ToolText::PlainNumber(value, 1, SimOptions::kMaxMatches, n)) {
                error = QStringLiteral("--matches must be a number 1 ... %1, not \"%2\"").arg(SimOptions::kMaxMatches).arg(value);
                return std::nullopt;
            }
            o.matches = n;
        } else if (flag == QLatin1String("--max-turns")) {
            if (!ToolText::PlainNumber(value, 1, SimOptions::kMaxTurns, n)) {
                error = QStringLiteral("--max-turns must be a number 1 ... %1, not \"%2\"").arg(SimOptions::kMaxTurns).arg(value);
                return std::nullopt;
            }
            o.maxTurns = n;
        }
    }
    if (!haveSeed || o.players == 0) {
        error = QStringLiteral("--seed and --players are required");
        return std::nullopt;
    }
    return o;
}
