// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the file whose end records are read before a container is opened: the reader
// stays inside the file, and what it claims is never less than what libzip then finds, so the
// caps checked on the claim hold for the archive libzip reads.
#include "FuzzFile.h"

#include "resources/ZzlContainer.h"

#include <zip.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFile file("input.zzl");
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TZipDirectoryEnd end = ReadZipDirectoryEnd(
        [&](qint64 offset, qint64 length) {
            if (offset < 0 || length < 0 || offset > bytes.size())
                std::abort();
            return bytes.mid(offset, length);
        },
        bytes.size());
    if (end.Entries < 0 || end.Bytes < 0 || (!end.Found && (end.Entries || end.Bytes)))
        std::abort();
    // Small claims only: libzip is asked to read the rest, as the container would let it.
    if (end.Entries > 64 || end.Bytes > (1 << 16))
        return 0;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(file.Write(data, size)).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return 0;
    const zip_int64_t found = zip_get_num_entries(archive, 0);
    zip_discard(archive);
    if (!end.Found || found > end.Entries)
        std::abort();
    return 0;
}
