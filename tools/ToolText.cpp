// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolText.h"

#include <QList>

#include <algorithm>

namespace
{

// Text and numbers from outside are handled character by character here. Escaped asks NeedsEscape
// about each code point, which goes by the Unicode category and by Steers, and PrintLine sends its
// line through Escaped before writing it. PlainNumber accepts ASCII digits only and leaves its
// output alone when it refuses.
bool Steers(char32_t c)
{
    // Marks, embeddings, overrides and isolates of the bidirectional algorithm.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The characters in Steers need their own list: their category is Format, which also holds
// harmless ones such as the joiner inside combined emoji.
bool NeedsEscape(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || Steers(c);
}

} // namespace

QString ToolText::Escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Works on whole code points, so a character outside the 16-bit range is not torn into its
    // surrogates.
    for (const uint code : text.toUcs4()) {
        const auto c = char32_t(code);
        if (!NeedsEscape(c))
            out.append(QString::fromUcs4(&c, 1));
        else if (c < 0x100)
            out.append(QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0')));
        else
            out.append(QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0')));
    }
    return out;
}

bool ToolText::PlainNumber(const QString &text, int64_t lo, int64_t hi, int64_t &out)
{
    // At most 18 digits, leading zeros included, so the value is below 10^18 and the conversion
    // cannot overflow 64 bits. The explicit range refuses digits of other scripts, which
    // QChar::isDigit() would accept.
    if (text.isEmpty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return false;
    const qlonglong v = text.toLongLong();
    if (v < lo || v > hi)
        return false;
    out = v;
    return true;
}

void ToolText::PrintLine(const QString &line, FILE *to)
{
    const QByteArray bytes = Escaped(line).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fputc('\n', to);
    std::fflush(to);
}
