// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Input the maker refuses: the message goes to the user, the exit status is 2.
class TBadInput : public std::runtime_error
{
public:
    explicit TBadInput(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// What to put into one library container.
struct TLibraryRequest {
    enum class Kind { Cards, Decks, Sounds } What = Kind::Cards;
    QString Title;
    QString Type;
    QStringList SvgDecks; // deck files or names of installed decks ("xskat-german")
    QString Folder;
    QString Preview;
    int Drawn = 0;
    QString Output;
};

// Parses the command line of a make command (everything after "cards", "decks" or "sounds").
TLibraryRequest ParseMakeArguments(TLibraryRequest::Kind kind, const QStringList &arguments);

// Builds the container; TBadInput for input that cannot make a valid library, std::runtime_error
// when writing fails. Returns a one-line summary.
QString MakeLibrary(const TLibraryRequest &request);

// The report of --list: marking strings and resources of a container. TBadInput when the file is
// not a container.
QString ListLibrary(const QString &file);

// Renders every face and back of a library container (or of the standard library, for an empty
// file name) at the pixel ratio into one PNG picture.
void WriteContactSheet(const QString &library, qreal ratio, const QString &output);

// The preview strip of a deck library, 249 x 65 logical pixels: up to five backs side by side.
QImage MakePreviewStrip(const QList<QImage> &backs, qreal ratio);
