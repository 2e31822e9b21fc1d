// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetToolArgs.h"

// The arguments after the program's name are copied into a list, which is then checked once as a
// whole and afterwards searched by flag. Validate has to come first: it uses Check to make sure
// that each value flag is followed by a value, and Value and Number build on that. Errors end in
// Usage, whose return value is the exit code for the caller.
NetToolArgs::NetToolArgs(int argc, char **argv, const char *program, const char *usage)
    : program_(program), usage_(usage)
{
    for (int i = 1; i < argc; ++i)
        args_ << QString::fromLocal8Bit(argv[i]);
}

// Goes from left to right and stops at the first problem, so --help counts only if nothing wrong
// stands before it.
bool NetToolArgs::Check(const QStringList &switches, const QStringList &withValue, QString &error) const
{
    for (int i = 0; i < args_.size(); ++i) {
        if (switches.contains(args_[i]))
            continue;
        if (args_[i] == QLatin1String("--help")) {
            error = QStringLiteral("--help");
            return false;
        }
        if (!withValue.contains(args_[i])) {
            error = QStringLiteral("unknown argument: %1").arg(args_[i]);
            return false;
        }
        // Steps on to the value, so the loop's own step passes the whole pair and a value is never
        // looked up as a flag. The flag is then at i - 1: with "--port" alone, i becomes 1 and the
        // error names args_[0].
        if (++i >= args_.size() || ToolText::LooksLikeOption(args_[i])) {
            error = QStringLiteral("%1 needs a value").arg(args_[i - 1]);
            return false;
        }
    }
    return true;
}

std::optional<QString> NetToolArgs::Value(const char *flag) const
{
    // The first occurrence counts if a flag is repeated. Once Check has passed, no value begins
    // with "--", so a match is the flag itself.
    const qsizetype i = args_.indexOf(QLatin1String(flag));
    if (i < 0 || i + 1 >= args_.size())
        return std::nullopt;
    return args_[i + 1];
}

bool NetToolArgs::Number(const char *flag, int64_t lo, int64_t hi, int64_t &out, QString &error) const
{
    const std::optional<QString> text = Value(flag);
    // A missing flag is no error and leaves out untouched, so the caller's starting value serves
    // as the default.
    if (!text)
        return true;
    int64_t v = 0;
    if (!ToolText::PlainNumber(*text, lo, hi, v)) {
        // The user's text is put in last, so a "%1" inside it is not taken for a place to fill.
        error = QStringLiteral("%1 must be a number %2 ... %3, not \"%4\"")
                    .arg(QLatin1String(flag))
                    .arg(lo)
                    .arg(hi)
                    .arg(*text);
        return false;
    }
    out = v;
    return true;
}

int NetToolArgs::Usage(const QString &error) const
{
    PrintLine(QString::fromLatin1(program_) + QStringLiteral(": ") + error, stderr);
    // Written as it is, because PrintLine would turn the line breaks of the usage text into \x0a.
    std::fputs(usage_, stderr);
    return 2;
}

std::optional<int> NetToolArgs::Validate(const QStringList &switches, const QStringList &withValue,
                                         const QStringList &required) const
{
    // --help where a flag stands; as the value of a flag it is a missing value.
    QString error;
    if (!Check(switches, withValue, error)) {
        // Check reports a request for help through the error text; its real errors are longer
        // sentences, so the two cannot be mixed up.
        if (error != QLatin1String("--help"))
            return Usage(error);
        std::fputs(usage_, stdout);
        return 0;
    }
    // Being present is enough here, since Check has already refused a flag without its value.
    for (const QString &flag : required)
        if (!args_.contains(flag))
            return Usage(QStringLiteral("%1 is required").arg(flag));
    return std::nullopt;
}
