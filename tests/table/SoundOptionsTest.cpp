// SPDX-License-Identifier: GPL-3.0-or-later
// The "Ton" page reaching the sound module, and the "Sprecher" voice dialog.
#include "WindowTestSupport.h"
#include "options/TDlgAllgemein.h"
#include "options/TZZRegistry.h"
#include "cards/CardDrawing.h"
#include "cards/ZibLibDecks.h"
#include "resources/ZzlContainer.h"
#include "sound/SoundTestSupport.h"
#include "sound/TResMP3Player.h"
#include "sound/TZZSound.h"
#include "table/TDlgAllgemeinWindow.h"
#include "table/TDlgSprecher.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QThread>

#include <gtest/gtest.h>

namespace
{
// The general options over the shipped sound libraries, applied to a sound module that captures.
class SoundOptionsTest : public ::testing::Test
{
protected:
    // The initialisers follow the order in which the members are declared: the temporary folder
    // has to exist before its path goes into the settings files, the store is built on those
    // files, and the libraries are built on the drawing. Both settings files lie in the temporary
    // folder, so the tests start from empty settings.
    SoundOptionsTest()
        : files{settings.filePath("user.reg"), settings.filePath("machine.reg")}, store(files),
          drawing(TCardFacesOptions{{settings.path()}, QString()}), libraries(drawing)
    {
        // The folder list has to be set before the scan, because the titles handed to
        // owner.Create() below come from the scanned libraries.
        SetLibraryFolders({QStringLiteral(ZZ_SHIPPED_LIBRARY_DIR)});
        libraries.ScanLibraries();
        sound = std::make_unique<TZZSound>(owner, *capture.Output);
        // Start() comes before owner.Create(), which is told whether speech is available.
        sound->Start(false);
        owner.Create(store, TDlgAllgemeinWindow::TitlesOf(libraries), sound->SpeechAvailable());
        window = std::make_unique<TDlgAllgemeinWindow>(owner, tisch, libraries, drawing, store);
        window->SetSound(sound.get());
        window->Create();
    }
    // The folder list is set through a free function and outlives the fixture, so it is emptied
    // here to keep the shipped folder out of later tests.
    ~SoundOptionsTest() override { SetLibraryFolders({}); }

    // Chooses the sound library with that title on the "Ton" page and presses OK.
    void ChooseLibrary(const QString &title)
    {
        // The steps are queued before Execute() below, which runs the window until it is closed.
        // findText() gives -1 for an unknown title, and that would leave the list without a
        // selection.
        WhenShown(window.get(), [&] {
            auto *list = window->findChild<QComboBox *>(QStringLiteral("ComboSpeech"));
            list->setCurrentIndex(list->findText(title));
            window->findChild<QRadioButton *>(QStringLiteral("CheckDLL"))->click();
            window->OkButton()->click();
        });
        // In a helper, a failed ASSERT returns from the helper alone; the calling test carries on
        // and its own expectations then fail as well.
        ASSERT_TRUE(window->Execute());
    }
    QByteArray Shipped(const QString &file, const QString &type, const QString &name)
    {
        // A container that can't be opened gives an empty array instead of a crash.
        const auto container = TZzlContainer::Open(QDir(QStringLiteral(ZZ_SHIPPED_LIBRARY_DIR)).filePath(file));
        return container ? container->Resource(type, name) : QByteArray();
    }

    // Members are destroyed in reverse order, so the window goes first, then the sound module,
    // then the objects they were built on, and the folder with the settings files last. Keep that
    // order when adding a member.
    QTemporaryDir settings;
    ZZSettingsFiles files;
    TZZRegistry store;
    TCardDrawing drawing;
    TZibLibraries libraries;
    TDlgAllgemein owner;
    TCapture capture;
    std::unique_ptr<TZZSound> sound;
    TableOptions tisch;
    std::unique_ptr<TDlgAllgemeinWindow> window;
};
} // namespace

TEST_F(SoundOptionsTest, EitherShippedLibraryIsHeardFromTheNextEventAfterOk)
{
    ChooseLibrary(QStringLiteral("Zib Zib Stimme (WAVE)"));
    EXPECT_FALSE(sound->SpeechActive);
    EXPECT_EQ(sound->SoundLibraryType, QStringLiteral("WAVE"));
    // The number has to match the sample looked up at the end: event 8 is searched for as
    // "Ziehen2", event 9 below as "ZIEHEN3".
    sound->PlaySoundEvent(8, true);

    ChooseLibrary(QStringLiteral("Zib Zib Stimme (MP3)"));
    EXPECT_EQ(sound->SoundLibraryType, QStringLiteral("MPEG2L3"));
    const QByteArray mp3 = Shipped(QStringLiteral("zibzib-stimme-mp3.zzl"), QStringLiteral("MPEG2L3"),
                                   QStringLiteral("ZIEHEN3"));
    sound->PlaySoundEvent(9, true);
    // The window was given a raw pointer to the sound module, so it goes first. The capture is
    // read after both are gone.
    window.reset();
    sound.reset();

    TPcm wave, decoded;
    ASSERT_TRUE(ZZWave::Read(Shipped(QStringLiteral("zibzib-stimme-wave.zzl"), QStringLiteral("WAVE"),
                                     QStringLiteral("Ziehen2")),
                             wave));
    ASSERT_TRUE(TResMP3Player::Decode(mp3, decoded));
    const auto samples = capture.Samples();
    // The results are positions in the captured samples, and a negative one fails the first check.
    // As the second has to lie behind the first, it is proved found too, and the order of the two
    // events is proved with it.
    const long first = FindSound(samples, wave), second = FindSound(samples, decoded);
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
}

TEST_F(SoundOptionsTest, SprecherShowsTheEngineVoicesAndStoresTheChoiceOnOk)
{
    if (!sound->SpeechAvailable())
        GTEST_SKIP() << "espeak-ng data with a German voice is not installed";
    // The watcher has to exist before the options window runs, since the voice dialog opens from a
    // button inside that window.
    ModalWatcher<TDlgSprecher> sprecher([](TDlgSprecher *dialog) {
        EXPECT_GE(dialog->VoiceList()->count(), 1);
        EXPECT_GT(dialog->VariantList()->count(), 1);
        dialog->VariantList()->setCurrentIndex(2);
        dialog->RateSlider()->setValue(120);
        dialog->findChild<QPushButton *>(QStringLiteral("BtnProbe"))->click();
        // With ZIBZIB_SHOTS set, the dialog is kept as a picture.
        if (!qEnvironmentVariableIsEmpty("ZIBZIB_SHOTS"))
            dialog->grab().save(QDir(qEnvironmentVariable("ZIBZIB_SHOTS")).filePath(QStringLiteral("sprecher.png")));
        dialog->accept();
    });
    WhenShown(window.get(), [&] {
        // The speech choice is made first, the voice dialog is opened from its button next, and OK
        // on the options window comes last.
        window->findChild<QRadioButton *>(QStringLiteral("CheckLogox"))->click();
        window->findChild<QPushButton *>(QStringLiteral("BtnSprecher"))->click();
        window->OkButton()->click();
    });
    ASSERT_TRUE(window->Execute());
    EXPECT_EQ(sprecher.opened, 1);
    EXPECT_TRUE(sound->SpeechActive);
    const TVoiceSettings now = sound->Speech().Voice();
    EXPECT_FALSE(now.Variant.isEmpty());
    EXPECT_EQ(now.Rate, 120);
    TVoiceSettings stored;
    // A second store over the same files shows that the choice was written to them, and not just
    // kept in the memory of the first store.
    TZZRegistry again(files);
    stored.Load(again);
    EXPECT_EQ(stored, now);
    // "Probe" spoke a sample.
    QThread::msleep(300);
    // The pause above gives the spoken sample time to reach the capture before the sound module is
    // taken down. The window goes first again because it holds a pointer to that module.
    window.reset();
    sound.reset();
    EXPECT_FALSE(Silent(capture.Samples()));
}
