// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimOptions.h"

#include <gtest/gtest.h>

namespace
{

// The simulator's command line is tested by calling its parser directly, without starting a
// process. Each argument list goes through Parse, which also checks that an error text comes
// exactly with a refusal and hands the options on.
std::optional<SimOptions> Parse(const QStringList &args)
{
    QString error;
    auto parsed = ParseSimOptions(args, error);
    EXPECT_EQ(parsed.has_value(), error.isEmpty()) << error.toStdString();
    return parsed;
}

} // namespace

TEST(SimOptions, NumbersAreDecimalDigitsWithinTheirLimits)
{
    // Ends with --seed, so the first string of each case is the seed's value. 4294967295 is the
    // largest 32-bit number and the next one is refused; "-0" is refused for its sign, although
    // its value would fit.
    const QStringList base = {"--players", "4", "--seed"};
    struct Case {
        QStringList extra;
        bool ok;
    } const cases[] = {
        {{"7"}, true},
        {{"4294967295"}, true},
        {{" 7 "}, false},
        {{"+7"}, false},
        {{"-0"}, false},
        {{"0x7"}, false},
        {{"4294967296"}, false},
        {{"7", "--matches", "1000000"}, true},
        {{"7", "--matches", "1000001"}, false},
        {{"7", "--matches", "9223372036854775807"}, false},
        {{"7", "--max-turns", "10000000"}, true},
        {{"7", "--max-turns", "10000001"}, false},
        {{"7", "--max-turns", "0"}, false},
        {{"7", "--kinds", "1,+2"}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Parse(base + c.extra).has_value(), c.ok) << (base + c.extra).join(' ').toStdString();
}

TEST(SimOptions, HelpIsAnOptionNotAValue)
{
    // No --players here: a request for help is accepted without the options that a run needs.
    auto help = Parse({"--seed", "1", "--help"});
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
    // As the value of --rules it is no value: the rules are missing.
    EXPECT_FALSE(Parse({"--seed", "1", "--players", "2", "--rules", "--help"}));
    auto run = Parse({"--seed", "1", "--players", "2"});
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->help);
}
