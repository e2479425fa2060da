#include "trashcore/TrashRecord.h"

#include "trashcore/FolderWalk.h"

#include <ctime>

namespace TrashCore {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string candidateName(const std::string &name, int attempt)
{
    if (attempt <= 1)
        return name;
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot != 0;
    const std::string base = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    return base + " " + std::to_string(attempt) + extension;
}

std::string percentEncoded(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const unsigned char c : bytes) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(char(high * 16 + low));
        i += 2;
    }
    return out;
}

std::string localTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string recordPath(const std::string &path, const std::string &topdir)
{
    if (topdir.empty() || !isInside(path, topdir) || path == topdir)
        return path;
    return path.substr(topdir.back() == '/' ? topdir.size() : topdir.size() + 1);
}

std::string recordText(const TrashRecord &record)
{
    return "[Trash Info]\nPath=" + percentEncoded(record.path) + "\nDeletionDate=" + record.deletionDate +
           "\n";
}

std::optional<TrashRecord> parseRecord(std::string_view text)
{
    std::optional<std::string> path;
    std::optional<std::string> date;
    bool inGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inGroup = line == "[Trash Info]";
            continue;
        }
        if (!inGroup)
            continue;
        // The first of a repeated key counts, as a desktop entry reader takes it.
        if (line.substr(0, 5) == "Path=" && !path) {
            path = percentDecoded(line.substr(5));
            if (!path)
                return std::nullopt;
        } else if (line.substr(0, 13) == "DeletionDate=" && !date) {
            date = std::string(line.substr(13));
        }
    }
    if (!path || path->empty() || !date)
        return std::nullopt;
    return TrashRecord{*path, *date};
}

} // namespace TrashCore
