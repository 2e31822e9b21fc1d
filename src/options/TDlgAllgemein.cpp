#include "options/TDlgAllgemein.h"

namespace {

// Name lists per suit (Karo, Herz, Pik, Kreuz) for French (0) and German (1)
// card libraries; the first name is the usual one.
const char *const kSuitNames[2][4] = {
    {"Karo,Eckstein", "Herz", "Pik,Schippen", "Kreuz,Treff"},
    {"Schell,Schellen", "Herz,Herzen,Rot", "Laub,Grün", "Eichel,Eicheln,Eckern"},
};
const char *const kSuitPlaceholders[4] = {"#KA#", "#HE#", "#PI#", "#KR#"};

// Bube, Dame, König, As.
const char *const kPictureNames[2][4] = {
    {"Bube", "Dame", "König", "As"},
    {"Unter", "Ober", "König", "As"},
};
const char *const kPicturePlaceholders[4] = {"#B#", "#D#", "#K#", "#A#"};

} // namespace

QString TDlgAllgemein::SuitNameListForKind(int kind, int suit)
{
    if (suit < 1 || suit > 4)
        return QString();
    return QString::fromUtf8(kSuitNames[kind == 1 ? 1 : 0][suit - 1]);
}

QString TDlgAllgemein::PictureName(int kind, int value)
{
    if (value < 5 || value > 8)
        return QString();
    return QString::fromUtf8(kPictureNames[kind == 1 ? 1 : 0][value - 5]);
}

QString TDlgAllgemein::CurrentSuitName(int suit, const QString &newName)
{
    if (suit < 1 || suit > 4)
        return QString();
    if (!newName.isEmpty())
        currentSuitNames_[suit - 1] = newName;
    return currentSuitNames_[suit - 1];
}

QString TDlgAllgemein::SubstituteNames(const QString &text, bool fold) const
{
    QString out = text;
    for (int k = 0; k < 4; ++k)
        out.replace(QLatin1String(kSuitPlaceholders[k]), currentSuitNames_[k]);
    for (int k = 0; k < 4; ++k)
        out.replace(QLatin1String(kPicturePlaceholders[k]), PictureName(cardLibraryKind_, k + 5));
    if (fold) {
        QString folded;
        folded.reserve(out.size() + 8);
        for (QChar c : out) {
            const char16_t u = c.unicode();
            if (u >= 'a' && u <= 'z')
                folded += QChar(u - 'a' + 'A');
            else if (u == u'ä' || u == u'Ä')
                folded += QLatin1String("AE");
            else if (u == u'ö' || u == u'Ö')
                folded += QLatin1String("OE");
            else if (u == u'ü' || u == u'Ü')
                folded += QLatin1String("UE");
            else if (u == u'ß')
                folded += QLatin1String("SS");
            else
                folded += c;
        }
        out = folded;
    }
    return out;
}
