// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFixture.h"

#include "options/TDlgAllgemein.h"
#include "options/TableOptions.h"

using TableOptionsStore = SettingsTest;

// Checks how TableOptions loads and saves its switches through the store: defaults from an empty
// store, a full round trip through the Tisch section, and values of the wrong type.
TEST_F(TableOptionsStore, AFreshInstallationHasScalingMoveListAndNumbersOnAndTheHighlightOff)
{
    TableOptions options;
    // Scaling is switched off first, so Create has to put the default back rather than leave the
    // object as it was.
    options.SetScaling(false);
    options.Create(store);
    EXPECT_TRUE(options.Scaling());
    EXPECT_TRUE(options.MoveList());
    EXPECT_TRUE(options.Numbers());
    EXPECT_FALSE(options.HighlightPlayable());
    EXPECT_FALSE(QFile::exists(UserFile()));
}

TEST_F(TableOptionsStore, SavedValuesComeBackFromASectionOfTheirOwn)
{
    TableOptions saved;
    saved.SetScaling(false);
    saved.SetNumbers(false);
    saved.SetHighlightPlayable(true);
    saved.Save(store);
    // The general options keep their own key untouched.
    TDlgAllgemein general;
    general.CardSpeed = 7;
    general.SaveOptions(store);

    const QString text = Text(UserFile());
    const qsizetype tisch = text.indexOf(QLatin1String("[\\Software\\Hevrin\\ZibZib\\Tisch]\n"));
    ASSERT_GE(tisch, 0) << text.toStdString();
    // Searching from the header onwards ties the value to a place after it; an index of -1 would
    // fail the check.
    EXPECT_GT(text.indexOf(QLatin1String("\"SpielbareKarten\"=dword:00000001"), tisch), tisch);

    TableOptions loaded;
    loaded.Create(store);
    EXPECT_EQ(loaded, saved);
    TDlgAllgemein generalLoaded;
    generalLoaded.LoadOptions(store);
    EXPECT_EQ(generalLoaded.CardSpeed, 7);
}

TEST_F(TableOptionsStore, AValueOfTheWrongTypeKeepsItsDefault)
{
    // The text "nein" is ignored and scaling stays on, while the valid 0 beside it still takes
    // effect.
    WriteSection(UserFile(), "Tisch", "\"Skalieren\"=\"nein\"\n\"Zugliste\"=dword:00000000\n");
    TableOptions options;
    options.Create(store);
    EXPECT_TRUE(options.Scaling());
    EXPECT_FALSE(options.MoveList());
}
