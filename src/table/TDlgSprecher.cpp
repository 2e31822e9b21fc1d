// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TDlgSprecher.h"

#include "options/TZZRegistry.h"
#include "platform/HelpRequest.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace
{
const QString kSample = QStringLiteral("Will kommen bei, Zib Zib! Karo bedienen, und noch eine.");

QSlider *Slider(int minimum, int maximum, int value, const QString &hint)
{
    auto *slider = new QSlider(Qt::Horizontal);
    // The range has to come before the value: a fresh slider runs from 0 to 99, so a value of 160
    // set first would be cut to 99.
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setToolTip(hint);
    return slider;
}
} // namespace

TDlgSprecher::TDlgSprecher(TZZSpeech &speech, QWidget *parent) : QDialog(parent), speech_(speech)
{
    setWindowTitle(QStringLiteral("Sprecher"));
    HelpRequest::Attach(this, HelpContext::Sprecher);
    setObjectName(QStringLiteral("TDlgSprecher"));
    const TVoiceSettings now = speech.Voice();

    voices_ = new QComboBox;
    voices_->setObjectName(QStringLiteral("ComboStimme"));
    // The list shows the title, while the name goes along as item data; the name is what is looked
    // up here and returned by Chosen().
    for (const TVoiceChoice &voice : speech.Voices())
        voices_->addItem(voice.Title, voice.Name);
    // findData() gives -1 for a voice that is not in the list; std::max turns that into 0, the
    // first entry.
    voices_->setCurrentIndex(std::max(0, voices_->findData(now.Voice)));

    variants_ = new QComboBox;
    variants_->setObjectName(QStringLiteral("ComboVariante"));
    // The entry with empty data stands for no variant. Being first, it is also where an unknown
    // variant ends up.
    variants_->addItem(QStringLiteral("(keine)"), QString());
    for (const TVoiceChoice &variant : speech.Variants())
        variants_->addItem(variant.Title, variant.Name);
    variants_->setCurrentIndex(std::max(0, variants_->findData(now.Variant)));

    rate_ = Slider(TVoiceSettings::kMinRate, TVoiceSettings::kMaxRate, now.Rate, QStringLiteral("Wörter pro Minute"));
    rate_->setObjectName(QStringLiteral("ScrollTempo"));
    pitch_ = Slider(TVoiceSettings::kMinPitch, TVoiceSettings::kMaxPitch, now.Pitch,
                    QStringLiteral("tiefer oder höher"));
    pitch_->setObjectName(QStringLiteral("ScrollTonhoehe"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Stimme"), voices_);
    form->addRow(QStringLiteral("Variante"), variants_);
    form->addRow(QStringLiteral("Tempo"), rate_);
    form->addRow(QStringLiteral("Tonhöhe"), pitch_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbruch"));
    // The action role lets the button be clicked without accepting or rejecting the dialog.
    QPushButton *probe = buttons->addButton(QStringLiteral("Probe"), QDialogButtonBox::ActionRole);
    probe->setObjectName(QStringLiteral("BtnProbe"));
    probe->setToolTip(QStringLiteral("spricht einen Satz mit dieser Stimme"));
    connect(probe, &QPushButton::clicked, this, &TDlgSprecher::Probe);
    QPushButton *help = buttons->addButton(QDialogButtonBox::Help);
    help->setText(QStringLiteral("Hilfe"));
    help->setObjectName(QStringLiteral("BtnHilfe"));
    HelpRequest::AttachButton(help, HelpContext::Sprecher);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(360, sizeHint().height());
}

TVoiceSettings TDlgSprecher::Chosen() const
{
    TVoiceSettings voice;
    voice.Voice = voices_->currentData().toString();
    // With an empty voice list there is no current item and its data reads as an empty string, so
    // the default voice stands in.
    if (voice.Voice.isEmpty())
        voice.Voice = TVoiceSettings().Voice;
    voice.Variant = variants_->currentData().toString();
    voice.Rate = rate_->value();
    voice.Pitch = pitch_->value();
    return voice;
}

void TDlgSprecher::Probe()
{
    // The sample in the voice shown; the voice in force changes only with OK.
    speech_.SpeakWith(Chosen(), kSample);
}

// True only when a voice was taken. Without a working speech engine the dialog is not shown at
// all.
bool TDlgSprecher::ShowVoiceDialog(TZZSpeech &speech, TZZRegistry &store, QWidget *parent)
{
    if (!speech.Available())
        return false;
    speech.Cancel();
    TDlgSprecher dialog(speech, parent);
    if (dialog.exec() != QDialog::Accepted) {
        // A sample may still be speaking when the dialog is cancelled.
        speech.Cancel();
        return false;
    }
    // One copy serves both calls, so the voice in force and the stored one are the same.
    const TVoiceSettings chosen = dialog.Chosen();
    speech.SetVoice(chosen);
    chosen.Save(store);
    return true;
}
