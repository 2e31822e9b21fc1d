// SPDX-License-Identifier: GPL-3.0-or-later
// A face cache file as it lies in the cache folder: the first byte chooses the device size it is
// read for (small sizes, so that whole files of pictures fit the input), the rest is the file.
// Whatever it holds, every picture read has the size asked for and a name.
#include "cards/FaceCacheFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QSize device(1 + (data[0] & 0x0f), 1 + (data[0] >> 4));
    const QByteArray file(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    for (const FaceCacheFile::Entry &entry : FaceCacheFile::Decode(file, device))
        if (entry.second.size() != device || entry.first.isEmpty())
            std::abort();
    return 0;
}
