// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/SoundPcm.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class TAudioOutput;
class TZzlContainer;
struct mpg123_handle_struct;

// Plays MPEG audio layer 3 resources of a sound library straight from memory: libmpg123 pulls the
// bytes through reader callbacks over the resource and decodes on the player's own thread into
// the output's stream voice.
class TResMP3Player
{
public:
    // The bytes being played and the reader's place in them.
    struct TSourceStream {
        QByteArray Bytes;
        qint64 Position = 0;
    };

    TResMP3Player(TAudioOutput &output, const QString &libraryFile = {});
    ~TResMP3Player();
    TResMP3Player(const TResMP3Player &) = delete;
    TResMP3Player &operator=(const TResMP3Player &) = delete;

    // A new name is loaded (from the library folders); a load that fails keeps the library in use.
    void SetLibrary(const QString &file);
    bool IsReady() const;
    // Stops and closes what plays, then plays resource <type>/<name> of the library; with wait it
    // sleeps for the estimated length. A missing resource is silent.
    void PlayResource(const QString &name, const QString &type, bool wait);
    // The same for bytes at hand (no library needed).
    void PlayBytes(QByteArray bytes, bool wait);
    // Stops what plays and waits for the decoder thread to end.
    void Stop();

    // The estimated playing time of a resource: 4000 bytes a second plus a tenth of a second.
    static int WaitEstimateMs(qint64 bytes) { return int(bytes / 400) * 100 + 100; }

    // Decodes the bytes completely (the fuzz target and tools): false when no sample came out.
    static bool Decode(const QByteArray &bytes, TPcm &out);

    // How many libraries were loaded (each new name loads once).
    int LoadCount() const { return loadCount_; }

    bool PlayerOk = false;

private:
    using TSink = std::function<bool(const TPcm &)>;
    // The decoding loop on an opened handle, feeding blocks of mono samples to the sink until
    // the data ends, the sink refuses or `stop` is set.
    static void DecodeLoop(mpg123_handle_struct *handle, const TSink &sink, const std::atomic<bool> &stop);
    // Opens the handle over the stream with the reader callbacks.
    static bool OpenOver(mpg123_handle_struct *handle, TSourceStream *stream);
    static mpg123_handle_struct *NewHandle();

    TAudioOutput &output_;
    std::unique_ptr<TSourceStream> SourceStream;
    std::unique_ptr<TZzlContainer> SoundModule;
    QString LastLibraryName;
    mpg123_handle_struct *PlayerComponent = nullptr;
    std::thread decoder_;
    std::atomic<bool> stop_{false};
    int loadCount_ = 0;
};
