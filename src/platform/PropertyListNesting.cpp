#include "PropertyListNesting.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Binary property lists: "bplist00", the objects, a table of their offsets, and a 32-byte trailer
// giving the width of an offset and of an object reference, the object count, the top object and
// where the offset table starts. Arrays (0xA), sets (0xC) and dictionaries (0xD) are the objects
// that refer to others: a count (in the marker's low four bits, or a following integer object when
// those are 0xF), then that many references (twice as many for a dictionary: keys, then values).
constexpr qsizetype kHeaderSize = 8;
constexpr qsizetype kTrailerSize = 32;

quint64 bigEndian(const uchar *bytes, int width)
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | bytes[i];
    return value;
}

class BinaryObjects
{
public:
    explicit BinaryObjects(QByteArrayView bytes) : m_data(reinterpret_cast<const uchar *>(bytes.data()))
    {
        if (bytes.size() < kHeaderSize + kTrailerSize)
            return;
        const uchar *trailer = m_data + bytes.size() - kTrailerSize;
        m_offsetWidth = trailer[6];
        m_referenceWidth = trailer[7];
        m_count = bigEndian(trailer + 8, 8);
        m_top = bigEndian(trailer + 16, 8);
        m_tableStart = bigEndian(trailer + 24, 8);
        const auto objectsEnd = quint64(bytes.size() - kTrailerSize);
        m_valid = m_offsetWidth >= 1 && m_offsetWidth <= 8 && m_referenceWidth >= 1 &&
                  m_referenceWidth <= 8 && m_count > 0 && m_top < m_count &&
                  m_tableStart >= quint64(kHeaderSize) && m_tableStart <= objectsEnd &&
                  m_count <= (objectsEnd - m_tableStart) / m_offsetWidth;
    }

    bool isValid() const { return m_valid; }
    quint64 count() const { return m_count; }
    quint64 top() const { return m_top; }

    struct Object
    {
        bool isContainer = false;
        quint64 firstReference = 0;
        quint64 referenceCount = 0;
    };

    // Nothing when the object or its references lie outside the objects.
    std::optional<Object> object(quint64 index) const
    {
        const quint64 offset = bigEndian(m_data + m_tableStart + index * m_offsetWidth, m_offsetWidth);
        if (offset < quint64(kHeaderSize) || offset >= m_tableStart)
            return std::nullopt;
        const uchar marker = m_data[offset];
        const int type = marker >> 4;
        if (type != 0xA && type != 0xC && type != 0xD)
            return Object{};
        quint64 first = offset + 1;
        quint64 entries = marker & 0x0F;
        if (entries == 0x0F) {
            if (first >= m_tableStart || m_data[first] >> 4 != 0x1 || (m_data[first] & 0x0F) > 3)
                return std::nullopt;
            const quint64 width = quint64(1) << (m_data[first] & 0x0F);
            if (m_tableStart - first - 1 < width)
                return std::nullopt;
            entries = bigEndian(m_data + first + 1, int(width));
            first += 1 + width;
        }
        const quint64 perEntry = type == 0xD ? 2 : 1;
        if (entries > (m_tableStart - first) / m_referenceWidth / perEntry)
            return std::nullopt;
        return Object{true, first, entries * perEntry};
    }

    quint64 reference(const Object &object, quint64 i) const
    {
        return bigEndian(m_data + object.firstReference + i * m_referenceWidth, m_referenceWidth);
    }

private:
    const uchar *m_data;
    int m_offsetWidth = 0;
    int m_referenceWidth = 0;
    quint64 m_count = 0;
    quint64 m_top = 0;
    quint64 m_tableStart = 0;
    bool m_valid = false;
};

// XML property lists: elements whose text is their value, and the two containers, array and dict,
// which nest. The scan mirrors how libplist reads markup: a comment ends at the first "-->", a
// CDATA section at the first "]]>", anything else that starts with "<" at the first ">" (a
// processing instruction at the first "?>"). libplist skips over double-quoted text while it looks
// for that end, so markup with an odd number of quotes in it could end somewhere else for libplist
// than here and hide or reveal tags: it is refused.
constexpr std::string_view kValueElements[] = {"plist", "key",   "string", "integer", "real",
                                               "true",  "false", "date",   "data"};

bool quotesAreBalanced(std::string_view markup)
{
    return std::count(markup.begin(), markup.end(), '"') % 2 == 0 &&
           std::count(markup.begin(), markup.end(), '\'') % 2 == 0;
}

quint64 saturatingAdd(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max() : a + b;
}

} // namespace

namespace PropertyListNesting {

bool binaryIsWithin(QByteArrayView bytes, int maxDepth)
{
    const BinaryObjects objects(bytes);
    if (!objects.isValid())
        return false;

    // Depth-first with a stack of our own, each object examined once: `levels` counts the
    // containers on the deepest way down from an object, `nodes` the size of the tree libplist
    // would make of it.
    enum : quint8
    {
        Unvisited,
        OnPath,
        Done
    };
    std::vector<quint8> state(objects.count(), Unvisited);
    std::vector<int> levels(objects.count(), 0);
    std::vector<quint64> nodes(objects.count(), 1);
    quint64 references = 0;

    struct Frame
    {
        quint64 index;
        BinaryObjects::Object object;
        quint64 next = 0;
    };
    std::vector<Frame> path;
    const auto enter = [&](quint64 index) {
        const std::optional<BinaryObjects::Object> object = objects.object(index);
        if (!object)
            return false;
        levels[index] = object->isContainer ? 1 : 0;
        if (object->referenceCount == 0) {
            state[index] = Done;
            return true;
        }
        // Every object on the path is a container: one more would lie deeper than allowed.
        if (path.size() >= size_t(maxDepth))
            return false;
        state[index] = OnPath;
        references += object->referenceCount;
        path.push_back({index, *object});
        return true;
    };
    const auto addChild = [&](quint64 parent, quint64 child) {
        levels[parent] = std::max(levels[parent], levels[child] + 1);
        nodes[parent] = saturatingAdd(nodes[parent], nodes[child]);
    };

    if (!enter(objects.top()))
        return false;
    while (!path.empty()) {
        Frame &frame = path.back();
        const quint64 parent = frame.index;
        if (frame.next == frame.object.referenceCount) {
            state[parent] = Done;
            path.pop_back();
            if (!path.empty())
                addChild(path.back().index, parent);
            continue;
        }
        const quint64 child = objects.reference(frame.object, frame.next++);
        // A reference to nothing, or to an object that contains itself.
        if (child >= objects.count() || state[child] == OnPath)
            return false;
        if (state[child] == Unvisited && !enter(child))
            return false;
        if (state[child] == Done)
            addChild(parent, child);
    }
    return levels[objects.top()] <= maxDepth && nodes[objects.top()] <= references + 1;
}

bool xmlIsWithin(QByteArrayView bytes, int maxDepth)
{
    const std::string_view text(bytes.data(), size_t(bytes.size()));
    int depth = 0;
    for (size_t start = text.find('<'); start != std::string_view::npos; start = text.find('<', start)) {
        const std::string_view rest = text.substr(start);
        if (rest.starts_with("<!--") || rest.starts_with("<![CDATA[")) {
            const std::string_view close = rest.starts_with("<!--") ? "-->" : "]]>";
            const size_t end = text.find(close, start + 4);
            if (end == std::string_view::npos)
                return false;
            start = end + close.size();
            continue;
        }
        const bool instruction = rest.starts_with("<?");
        const size_t end = text.find(instruction ? "?>" : ">", start + 1);
        if (end == std::string_view::npos)
            return false;
        const std::string_view markup = text.substr(start + 1, end - start - 1);
        if (!quotesAreBalanced(markup) || markup.find('<') != std::string_view::npos)
            return false;
        start = end + 1;
        if (instruction)
            continue;
        if (markup.starts_with('!')) {
            // A document type declaration; one with declarations of its own inside is refused
            // rather than read.
            if (markup.find('[') != std::string_view::npos)
                return false;
            continue;
        }
        const bool closing = markup.starts_with('/');
        const std::string_view tag = markup.substr(closing ? 1 : 0);
        const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n"));
        if (name.find_first_of("\"'") != std::string_view::npos)
            return false;
        if (closing) {
            if ((name == "array" || name == "dict") && --depth < 0)
                return false;
            continue;
        }
        if (tag.ends_with('/') ||
            std::find(std::begin(kValueElements), std::end(kValueElements), name) != std::end(kValueElements))
            continue;
        // Any other element counts as a container: libplist knows only array and dict, and a name
        // it reads differently must not lower the count.
        if (++depth > maxDepth)
            return false;
    }
    return true;
}

} // namespace PropertyListNesting
