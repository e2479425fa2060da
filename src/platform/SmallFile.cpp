/*
 * Wraps TrashCore's reader in Qt types; passing the size explicitly keeps zero bytes inside the
 * file's content.
 */
#include "platform/SmallFile.h"

#include "trashcore/SmallFile.h"

std::optional<QByteArray> readSmallFile(const Location &file, qint64 maxBytes)
{
    const std::optional<std::string> bytes = TrashCore::readSmallFile(file.c_str(), std::size_t(maxBytes));
    if (!bytes)
        return std::nullopt;
    return QByteArray(bytes->data(), qsizetype(bytes->size()));
}
