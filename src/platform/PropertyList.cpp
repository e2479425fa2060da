/*
 * Reads a property list, binary or XML, into a tree of QVariants. read() loads a file up to a size
 * limit and gives the bytes to parse(), which checks the nesting, lets libplist build its tree,
 * copies that with convert() and frees it. The nesting check has to come first, because convert()
 * recurses once per level. Input that can't be read or parsed gives an invalid QVariant.
 */
#include "PropertyList.h"

#include "platform/PropertyListNesting.h"
#include "platform/SmallFile.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <limits>

#include <plist/plist.h>

namespace {

// Deeper nesting than any real property list has; the checks before parsing keep every recursion
// over the tree, libplist's and ours, this shallow.
constexpr int kMaxDepth = 64;

// Copies a node and everything below it, so the result stays valid after the tree is freed. The
// node remains the property of its tree.
QVariant convert(plist_t node)
{
    if (!node)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        // Property-list integers are signed 64-bit; libplist hands a negative one over as its
        // two's-complement bit pattern.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // A pattern of 64 one bits becomes -1.
        return QVariant::fromValue<qlonglong>(qlonglong(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        char *value = nullptr;
        // libplist allocates the text for the caller, so it is freed once copied; value stays null
        // if there is none.
        plist_get_string_val(node, &value);
        const QString text = value ? QString::fromUtf8(value) : QString();
        free(value);
        return text;
    }
    case PLIST_KEY: {
        char *value = nullptr;
        plist_get_key_val(node, &value);
        const QString text = value ? QString::fromUtf8(value) : QString();
        free(value);
        return text;
    }
    case PLIST_DATA: {
        char *value = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &value, &length);
        // The length is passed along because data may contain zero bytes.
        const QByteArray data(value, qsizetype(length));
        free(value);
        return data;
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // Property-list dates count from 2001-01-01 UTC.
        const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        // Microseconds are cut to milliseconds: 1 s and 500,000 µs is 1500 ms after the epoch.
        return epoch.addMSecs(qint64(sec) * 1000 + usec / 1000);
    }
    case PLIST_ARRAY: {
        QVariantList list;
        // Items are borrowed from the array, so only the tree's owner frees them.
        const uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count; ++i)
            list.append(convert(plist_array_get_item(node, i)));
        return list;
    }
    case PLIST_DICT: {
        // The map sorts by key, so the order of the file is not kept.
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            // A null key marks the end of the dictionary. Each key is a copy to be freed here,
            // while the value still belongs to the dictionary.
            if (!key)
                break;
            map.insert(QString::fromUtf8(key), convert(value));
            free(key);
        }
        free(it);
        return map;
    }
    default:
        // Other node types become an invalid QVariant; in an array they still take their place, so
        // later indexes don't shift.
        return {};
    }
}

} // namespace

namespace PropertyList {

QVariant parse(const QByteArray &bytes)
{
    // The upper limit keeps the cast to uint32_t below exact.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int32_t>::max())
        return {};
    plist_t root = nullptr;
    const auto length = uint32_t(bytes.size());
    if (plist_is_binary(bytes.constData(), length)) {
        if (!PropertyListNesting::binaryIsWithin(bytes, kMaxDepth))
            return {};
        plist_from_bin(bytes.constData(), length, &root);
    } else {
        // Whatever lacks the binary signature is treated as XML; if it isn't, root stays null and
        // the result is invalid.
        if (!PropertyListNesting::xmlIsWithin(bytes, kMaxDepth))
            return {};
        plist_from_xml(bytes.constData(), length, &root);
    }
    if (!root)
        return {};
    QVariant result = convert(root);
    plist_free(root);
    return result;
}

QVariant read(const Location &file, qint64 maxBytes)
{
    const std::optional<QByteArray> bytes = readSmallFile(file, maxBytes);
    return bytes ? parse(*bytes) : QVariant();
}

} // namespace PropertyList
