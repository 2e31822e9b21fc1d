// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as the simulator's list of rule sets: read without harm, at most
// the cap of sets, every set read a rule text that reads back to itself.
#include "Analyse.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    QStringList rules;
    QString error;
    const bool ok = ParseRuleList(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), rules, error);
    if (rules.size() > AnalyseOptions::kMaxRuleSets || ok == !error.isEmpty()) {
        std::fprintf(stderr, "rule list: %d sets, ok %d, error \"%s\"\n", int(rules.size()), int(ok), qPrintable(error));
        std::abort();
    }
    for (const QString &text : rules) {
        TDlgRegeln owner;
        if (!owner.FromText(text)) {
            std::fprintf(stderr, "kept a line that is no rule text: %s\n", qPrintable(text));
            std::abort();
        }
    }
    return 0;
}
