#include "TrashHelperProtocol.h"

#include <charconv>

#include <sys/stat.h>

namespace TrashHelperProtocol {

namespace {

constexpr std::string_view kMagic = "revav-trash-request 1";
constexpr std::string_view kMoved = "moved";
constexpr std::string_view kRefused = "refused";

// Reads NUL-terminated fields one after the other.
class FieldReader
{
public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_bytes.empty(); }

    std::optional<std::string_view> field()
    {
        const std::size_t end = m_bytes.find('\0');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = m_bytes.substr(0, end);
        m_bytes.remove_prefix(end + 1);
        return text;
    }

    std::optional<std::uint64_t> number()
    {
        const std::optional<std::string_view> text = field();
        if (!text || text->empty())
            return std::nullopt;
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (error != std::errc() || end != text->data() + text->size())
            return std::nullopt;
        return value;
    }

private:
    std::string_view m_bytes;
};

void appendField(std::string &out, std::string_view text)
{
    out.append(text);
    out.push_back('\0');
}

bool isTypeLetter(char c)
{
    return std::string_view("fdlpscb").find(c) != std::string_view::npos;
}

} // namespace

std::string encodeRequest(const Request &request)
{
    std::string out;
    appendField(out, kMagic);
    appendField(out, request.trashFolder);
    appendField(out, std::to_string(request.items.size()));
    for (const Item &item : request.items) {
        appendField(out, item.path);
        appendField(out, std::to_string(item.device));
        appendField(out, std::to_string(item.inode));
        appendField(out, std::string_view(&item.type, 1));
    }
    return out;
}

std::optional<Request> decodeRequest(std::string_view bytes)
{
    FieldReader reader(bytes);
    Request request;
    const std::optional<std::string_view> magic = reader.field();
    const std::optional<std::string_view> trash = reader.field();
    const std::optional<std::uint64_t> count = reader.number();
    // Each item takes at least eight bytes, which bounds what a forged count can make us reserve.
    if (magic != kMagic || !trash || !count || *count > bytes.size() / 8)
        return std::nullopt;
    request.trashFolder = std::string(*trash);
    request.items.reserve(*count);
    for (std::uint64_t i = 0; i < *count; ++i) {
        Item item;
        const std::optional<std::string_view> path = reader.field();
        const std::optional<std::uint64_t> device = reader.number();
        const std::optional<std::uint64_t> inode = reader.number();
        const std::optional<std::string_view> type = reader.field();
        if (!path || !device || !inode || !type || type->size() != 1 || !isTypeLetter(type->front()))
            return std::nullopt;
        request.items.push_back({std::string(*path), *device, *inode, type->front()});
    }
    if (!reader.atEnd())
        return std::nullopt;
    return request;
}

std::string encodeAnswer(std::size_t index, const Answer &answer)
{
    std::string out;
    appendField(out, std::to_string(index));
    appendField(out, answer.moved ? kMoved : kRefused);
    appendField(out, answer.text);
    return out;
}

std::vector<Answer> decodeAnswers(std::string_view bytes)
{
    FieldReader reader(bytes);
    std::vector<Answer> answers;
    while (!reader.atEnd()) {
        const std::optional<std::uint64_t> index = reader.number();
        const std::optional<std::string_view> verdict = reader.field();
        const std::optional<std::string_view> text = reader.field();
        if (index != answers.size() || !verdict || !text || (verdict != kMoved && verdict != kRefused))
            break;
        answers.push_back({verdict == kMoved, std::string(*text)});
    }
    return answers;
}

char typeLetter(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return 'f';
    case S_IFDIR:
        return 'd';
    case S_IFLNK:
        return 'l';
    case S_IFIFO:
        return 'p';
    case S_IFSOCK:
        return 's';
    case S_IFCHR:
        return 'c';
    case S_IFBLK:
        return 'b';
    default:
        return 0;
    }
}

} // namespace TrashHelperProtocol
