// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TDlgAllgemein.h"

#include "options/TZZRegistry.h"

#include <QFileInfo>

#include <algorithm>
#include <type_traits>

namespace
{

// Name lists per suit (Karo, Herz, Pik, Kreuz) for French (0) and German (1)
// card libraries; the first name is the usual one.
const char *const kSuitNames[2][4] = {
    {"Karo,Eckstein", "Herz", "Pik,Schippen", "Kreuz,Treff"},
    {"Schell,Schellen", "Herz,Herzen,Rot", "Laub,Grün", "Eichel,Eicheln,Eckern"},
};
// In suit order, so that index k here matches currentSuitNames_[k].
const char *const kSuitPlaceholders[4] = {"#KA#", "#HE#", "#PI#", "#KR#"};

// Bube, Dame, König, As.
const char *const kPictureNames[2][4] = {
    {"Bube", "Dame", "König", "As"},
    {"Unter", "Ober", "König", "As"},
};
// Index k stands for picture value k + 5, the offset PictureName takes off again.
const char *const kPicturePlaceholders[4] = {"#B#", "#D#", "#K#", "#A#"};

} // namespace

// Registry names in the order of loading and saving: integers, flags, texts.
// "Delay" holds the animation step and "Animation" the computer pace.
template <typename Self, typename Visit> void TDlgAllgemein::ForEachStored(Self &self, Visit &&visit)
{
    // One list serves both directions: Self is const when saving and not when loading. A member
    // added here is therefore loaded and saved under the same name, and its type selects the
    // registry call.
    visit("Delay", self.CardSpeed);
    visit("Animation", self.ComputerDelay);
    visit("Port", self.NetPort);
    visit("Ton", self.SoundLevel);
    visit("TTSQuelle", self.SpeechSource);
    visit("Deckel", self.BackNumber);
    visit("HgrFarbe", self.BackgroundColour);
    visit("Chat", self.AutoOpenChat);
    visit("Blatt", self.SortHandBySuit);
    visit("SoundOhneDialoge", self.QuietViolations);
    visit("Farben", self.SuitNameChoice);
    visit("BildDLL", self.CardLibraryTitle);
    visit("TonDLL", self.SoundLibraryTitle);
    visit("DeckelDLL", self.DeckLibraryTitle);
    visit("HgrBild", self.BackgroundPicture);
}

void TDlgAllgemein::LoadOptions(TZZRegistry &store)
{
    if (!store.OpenSection(false, QString(), false))
        return;
    // Each member's present value is handed over as the default, so Create has to set its defaults
    // before it calls this method.
    ForEachStored(*this, [&store](const char *name, auto &value) {
        using T = std::decay_t<decltype(value)>;
        const QString n = QLatin1String(name);
        // The branch is chosen at compile time from the member's type. BackgroundColour, being
        // unsigned, takes the integer branch and is cast to int and back.
        if constexpr (std::is_same_v<T, bool>)
            value = store.ReadBoolDef(n, value);
        else if constexpr (std::is_same_v<T, QString>)
            value = store.ReadStringDef(n, value);
        else
            value = static_cast<T>(store.ReadIntegerDef(n, static_cast<int>(value)));
    });
    store.CloseSection();
}

void TDlgAllgemein::SaveOptions(TZZRegistry &store) const
{
    if (!store.OpenSection(false, QString(), true))
        return;
    ForEachStored(*this, [&store](const char *name, const auto &value) {
        using T = std::decay_t<decltype(value)>;
        const QString n = QLatin1String(name);
        if constexpr (std::is_same_v<T, bool>)
            store.WriteBoolSafe(n, value);
        else if constexpr (std::is_same_v<T, QString>)
            store.WriteStringSafe(n, value);
        else
            store.WriteIntegerSafe(n, static_cast<int>(value));
    });
    store.CloseSection();
}

void TDlgAllgemein::Create(TZZRegistry &store, const LibraryTitles &libraries, bool speechAvailable)
{
    // Comes first because the default titles below, Normalise and ApplyNames all look into these
    // lists.
    libraries_ = libraries;
    // The dialog's controls as they start: the defaults, with the first entry
    // of each library list chosen.
    SortHandBySuit = true;
    CardSpeed = 16;
    ComputerDelay = 5;
    // value(0) yields an empty title when the list is empty, where at(0) would be out of range.
    DeckLibraryTitle = libraries_.decks.value(0);
    CardLibraryTitle = libraries_.cards.value(0);
    SuitNameChoice = QStringLiteral("0000");
    BackgroundPicture.clear();
    BackgroundColour = kDefaultColour;
    SoundLevel = 4;
    QuietViolations = false;
    SpeechSource = speechAvailable ? 1 : 0;
    SoundLibraryTitle = libraries_.sounds.value(0);
    NetPort = kDefaultPort;
    AutoOpenChat = false;
    BackNumber = 0;
    // The order matters: stored values replace the defaults, Normalise corrects them, and
    // ApplyNames relies on the corrected title and digits.
    LoadOptions(store);
    Normalise();
    ApplyNames();
}

void TDlgAllgemein::Normalise()
{
    // "animierte Karten" off is 0; the slider runs from 1 to 24.
    CardSpeed = CardSpeed < 1 ? 0 : std::min(CardSpeed, 24);
    ComputerDelay = std::clamp(ComputerDelay, 0, 20);
    SoundLevel = std::clamp(SoundLevel, 0, 4);
    SpeechSource = SpeechSource > 0 ? 1 : 0;
    // A port no socket can use gives way to the usual one.
    if (NetPort < 1 || NetPort > 65535)
        NetPort = kDefaultPort;
    // The comparison is exact, including case. An empty list turns any title into an empty one.
    auto listed = [](const QStringList &titles, const QString &title) {
        return titles.contains(title) ? title : titles.value(0);
    };
    DeckLibraryTitle = listed(libraries_.decks, DeckLibraryTitle);
    CardLibraryTitle = listed(libraries_.cards, CardLibraryTitle);
    SoundLibraryTitle = listed(libraries_.sounds, SoundLibraryTitle);

    // One digit per suit, each an index into that suit's list.
    const QString padded = SuitNameChoice + QLatin1String("0000");
    // Looked up only after CardLibraryTitle was corrected, since the number of names per suit
    // depends on the library in force.
    const int library = CardLibraryIndex();
    QString choice;
    for (int k = 0; k < 4; ++k) {
        // For a French library "1290" becomes "1000": Karo has two names, so 1 stays, Herz has
        // only one, so 2 falls back to 0, and 9 is too large for Pik. A German library turns it
        // into "1200". Characters other than digits count as 0, and those after the fourth are
        // dropped.
        const char16_t c = padded.at(k).unicode();
        const int count = SuitNameList(library, k + 1).count(QLatin1Char(',')) + 1;
        const int index = c >= '0' && c <= '9' ? c - '0' : 0;
        choice += QString::number(index < count ? index : 0);
    }
    SuitNameChoice = choice;
}

void TDlgAllgemein::ApplyNames()
{
    const int library = CardLibraryIndex();
    // Picture names follow from this kind alone, while the suit names are set one by one below.
    SetCardLibraryKind(libraries_.cardKinds.value(library, 0));
    for (int k = 0; k < 4; ++k) {
        const QStringList names = SuitNameList(library, k + 1).split(QLatin1Char(','));
        // Copes with a SuitNameChoice that did not go through Normalise: a missing digit counts as
        // 0, and an index outside the list gets the first name.
        const int index = k < SuitNameChoice.size() ? SuitNameChoice.at(k).unicode() - '0' : 0;
        // An empty name, as from an empty library list, only reads the current one, so the suit
        // keeps the name it had.
        CurrentSuitName(k + 1, names.value(index, names.value(0)));
    }
}

bool TDlgAllgemein::SetBackgroundPicture(TZZRegistry &store, const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    BackgroundPicture = fileName;
    // Writes all options, not just the picture, so changes made to other members until now are
    // stored as well.
    SaveOptions(store);
    return true;
}

int TDlgAllgemein::CardLibraryIndex() const
{
    // indexOf gives -1 for an unknown title, which max turns into 0. The result is 0 for an empty
    // list too, so it is not proof that an entry exists.
    return std::max<int>(0, libraries_.cards.indexOf(CardLibraryTitle));
}

QString TDlgAllgemein::SuitNameList(int libraryIndex, int suit) const
{
    if (libraryIndex < 0 || libraryIndex >= libraries_.cards.size())
        return QString();
    return SuitNameListForKind(libraries_.cardKinds.value(libraryIndex, 0), suit);
}

QString TDlgAllgemein::SuitNameListForKind(int kind, int suit)
{
    if (suit < 1 || suit > 4)
        return QString();
    // Any kind other than 1 counts as French. The names contain umlauts, hence the UTF-8
    // conversion.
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
    if (!newName.isEmpty()) {
        currentSuitNames_[suit - 1] = newName;
        // Counts up even when the new name equals the old one, so a changed generation means only
        // that names may differ.
        ++namesGeneration_;
    }
    return currentSuitNames_[suit - 1];
}

QString TDlgAllgemein::SubstituteNames(const QString &text, bool fold) const
{
    QString out = text;
    // Suits come from the names in force, pictures from the library kind. With Herz in force and
    // kind 1, "#HE# #B#" becomes "Herz Unter".
    for (int k = 0; k < 4; ++k)
        out.replace(QLatin1String(kSuitPlaceholders[k]), currentSuitNames_[k]);
    for (int k = 0; k < 4; ++k)
        out.replace(QLatin1String(kPicturePlaceholders[k]), PictureName(cardLibraryKind_, k + 5));
    if (fold) {
        // Folding runs after the replacement so that inserted names are folded as well: "#K#" ends
        // as "KOENIG". A second string is built because an umlaut or ß grows to two letters; other
        // characters outside a to z stay as they are.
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
