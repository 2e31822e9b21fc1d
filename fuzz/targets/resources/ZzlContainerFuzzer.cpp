// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a library container: every string, entry, resource and picture is read within
// the caps and the budget, and nothing breaks.
#include "FuzzFile.h"

#include "resources/ZzlContainer.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFile file("input.zzl");
    TZzlBudget budget;
    const auto container = TZzlContainer::Open(file.Write(data, size), &budget);
    if (!container) {
        // Not a container: the bytes may still be a picture.
        DecodePicture(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &budget);
        return 0;
    }
    for (int id : {1, 2, 3})
        if (container->String(id).size() > TZzlContainer::MaxStringLength)
            std::abort();
    for (const TZzlContainer::TEntry &entry : container->Contents()) {
        if (entry.Name.isEmpty())
            continue;
        if (container->Resource(entry.Type, entry.Name).size() > TZzlContainer::MaxResourceBytes)
            std::abort();
        if (entry.Type != QLatin1String("BITMAP"))
            continue;
        for (qreal ratio : {1.0, 2.0}) {
            const QImage picture = container->Picture(entry.Name, ratio, QSize(71, 96));
            if (!picture.isNull() && picture.size() != DeviceSize(QSize(71, 96), ratio))
                std::abort();
            const QImage own = container->Picture(entry.Name, ratio);
            if (own.width() > TZzlContainer::MaxPictureSide || own.height() > TZzlContainer::MaxPictureSide)
                std::abort();
        }
    }
    if (budget.BytesLeft() < 0 || budget.PixelsLeft() < 0)
        std::abort();
    return 0;
}
