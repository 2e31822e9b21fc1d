// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ToolText.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The command line of the two network tools: "--flag value" pairs and bare
// switches, read one at a time.
class NetToolArgs
{
public:
    // program names the tool in error lines; usage is its --help text.
    NetToolArgs(int argc, char **argv, const char *program, const char *usage);

    // --help, unknown flags, missing values and missing required flags, in
    // the order they stand: the exit code to end with (0 after --help, 2 on
    // an error), or nothing to go on.
    std::optional<int> Validate(const QStringList &switches, const QStringList &withValue,
                                const QStringList &required) const;
    // Prints the error and the usage to stderr; returns 2.
    int Usage(const QString &error) const;

    bool Has(const char *flag) const { return args_.contains(QLatin1String(flag)); }
    // The flags that are neither known switches nor known value flags, and
    // value flags without a value (or with one that looks like an option), give an
    // error; so does "--help" (error is then "--help").
    bool Check(const QStringList &switches, const QStringList &withValue, QString &error) const;
    std::optional<QString> Value(const char *flag) const;
    // A number lo ... hi in plain digits, or an error naming the flag.
    bool Number(const char *flag, int64_t lo, int64_t hi, int64_t &out, QString &error) const;

private:
    QStringList args_;
    const char *program_;
    const char *usage_;
};

using ToolText::PrintLine;
