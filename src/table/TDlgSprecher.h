// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/TZZSpeech.h"

#include <QDialog>

class QComboBox;
class QSlider;
class TZZRegistry;

// "Sprecher": the German voice the speech engine speaks with, a variant of it, its speed and
// pitch, with "Probe" to hear a sample. On OK the voice is taken and stored.
class TDlgSprecher : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSprecher(TZZSpeech &speech, QWidget *parent = nullptr);

    // The voice the controls show now.
    TVoiceSettings Chosen() const;
    // Stops what is being spoken, shows the dialog; on OK the voice is taken and stored.
    static bool ShowVoiceDialog(TZZSpeech &speech, TZZRegistry &store, QWidget *parent);

    QComboBox *VoiceList() const { return voices_; }
    QComboBox *VariantList() const { return variants_; }
    QSlider *RateSlider() const { return rate_; }
    QSlider *PitchSlider() const { return pitch_; }

private:
    void Probe();

    TZZSpeech &speech_;
    QComboBox *voices_ = nullptr;
    QComboBox *variants_ = nullptr;
    QSlider *rate_ = nullptr;
    QSlider *pitch_ = nullptr;
};
