// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a container in the library folder: the three lists are scanned, the deck list's
// preview and chooser strip are made, and whatever the file holds, each list stays within its
// limit and the strip within its numbers.
#include "FuzzFile.h"

#include "cards/CardDrawing.h"
#include "cards/ZibLibDecks.h"
#include "resources/ZibLibrary.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFile file("input.zzl");
    static const bool folders = (SetLibraryFolders({file.Folder()}), true);
    (void)folders;
    file.Write(data, size);
    static TCardDrawing drawing;
    TZibLibraries lists(drawing);
    lists.ScanLibraries();
    for (const TZibLibrary *list : {static_cast<const TZibLibrary *>(&lists.Decks),
                                    static_cast<const TZibLibrary *>(&lists.Cards),
                                    static_cast<const TZibLibrary *>(&lists.Sounds)})
        if (list->EntryCount > TZibLibrary::MaxEntries || list->ScannedFiles() > 1)
            std::abort();
    if (lists.Decks.EntryCount == 2) {
        QImage preview;
        lists.Decks.LoadBackPicture(lists.Decks.FileOf(1), 0, false, preview);
        const QList<TBackChoice> strip = lists.Decks.BackStrip(lists.Decks.FileOf(1));
        if (strip.size() < 13 || strip.size() > 999)
            std::abort();
    }
    return 0;
}
