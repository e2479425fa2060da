/*
 * Translates requests and answers between structs and the NUL-terminated fields that pass between
 * the mover and the helper. appendField() does the writing for both encoders, and FieldReader
 * takes the fields apart in the same order for both decoders, so a change to a field’s place or
 * form has to be made on both sides. decodeRequest() accepts a request whole or not at all,
 * whereas decodeAnswers() keeps the good records before the first bad one.
 */
#include "TrashHelperProtocol.h"

#include <charconv>
#include <utility>

#include <sys/stat.h>

namespace TrashHelperProtocol {

namespace {

// The first field is compared as a whole, number included, so a request with another number is
// refused and not read in the wrong layout.
constexpr std::string_view kToTrash = "revav-trash-request 1";
constexpr std::string_view kBackFromTrash = "revav-put-back-request 2";

using Status = Answer::Status;

struct StatusWord
{
    Status status;
    std::string_view word;
};
// Used for encoding and decoding alike, so each status needs a row and each word must be unique.
constexpr StatusWord kStatusWords[] = {
    {Status::Moved, "moved"},
    {Status::Restored, "restored"},
    {Status::NotInTrash, "not-in-trash"},
    {Status::PlaceTaken, "place-taken"},
    {Status::Refused, "refused"},
};

// Reads NUL-terminated fields one after the other.
class FieldReader
{
public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_bytes.empty(); }

    // The result points into the bytes given to the constructor and is valid only as long as they
    // are. An empty field is a result of its own: "a", NUL, NUL reads as "a" and then "". Text
    // without a closing NUL gives nothing and is not consumed, so a truncated message shows.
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
        // The number has to fill the field: "12" gives 12, while "12x", "-1" and " 12" are
        // refused, as is 18446744073709551616, which is one too many for 64 bits.
        if (error != std::errc() || end != text->data() + text->size())
            return std::nullopt;
        return value;
    }

private:
    std::string_view m_bytes;
};

void appendField(std::string &out, std::string_view text)
{
    // The text must hold no NUL of its own, or the reader would see two fields and all later ones
    // would shift.
    out.append(text);
    out.push_back('\0');
}

bool isTypeLetter(char c)
{
    // The view’s length leaves out the closing NUL of the literal, so a type of 0 is not found
    // among the letters.
    return std::string_view("fdlpscb").find(c) != std::string_view::npos;
}

std::string_view wordOf(Status status)
{
    for (const StatusWord &entry : kStatusWords)
        if (entry.status == status)
            return entry.word;
    // An empty word matches no row in statusOf(), so decodeAnswers() would stop at such a record.
    return {};
}

const StatusWord *statusOf(std::string_view word)
{
    for (const StatusWord &entry : kStatusWords)
        if (entry.word == word)
            return &entry;
    return nullptr;
}

// Whether an answer with `status` and `text` can answer a request going `direction`: a name in files/
// for a move, a reason for a refusal, nothing else otherwise.
bool fits(Status status, const std::string_view &text, Direction direction)
{
    // Refused fits both directions, but only with a reason, so the user is never shown an empty
    // one. A moved item’s name must be a single file name, as it is the name a later put back asks
    // for.
    switch (status) {
    case Status::Moved:
        return direction == Direction::ToTrash && isFileName(text);
    case Status::Restored:
    case Status::NotInTrash:
    case Status::PlaceTaken:
        return direction == Direction::BackFromTrash && text.empty();
    case Status::Refused:
        return !text.empty();
    }
    return false;
}

} // namespace

std::string encodeRequest(const Request &request)
{
    const bool back = request.direction == Direction::BackFromTrash;
    std::string out;
    // One item "a" put back into "/t" becomes the fields "revav-put-back-request 2", "/t", "1",
    // "a".
    appendField(out, back ? kBackFromTrash : kToTrash);
    appendField(out, request.trashFolder);
    appendField(out, std::to_string(request.items.size()));
    for (const Item &item : request.items) {
        if (back) {
            appendField(out, item.trashName);
            continue;
        }
        appendField(out, item.path);
        appendField(out, std::to_string(item.device));
        appendField(out, std::to_string(item.inode));
        // A view of the one char, which has no NUL after it to end a string. An unset type of 0
        // would be written as a NUL and read back as an empty field, which decodeRequest()
        // refuses.
        appendField(out, std::string_view(&item.type, 1));
    }
    return out;
}

std::string_view commandWord(Direction direction)
{
    return direction == Direction::BackFromTrash ? "put-back" : "move";
}

std::optional<Direction> requestDirection(std::string_view bytes)
{
    // Without a NUL, find() gives npos and substr() takes all the bytes, so equal sizes mean that
    // the first field is still incomplete.
    const std::string_view magic = bytes.substr(0, bytes.find('\0'));
    if (magic.size() == bytes.size())
        return std::nullopt;
    if (magic == kToTrash)
        return Direction::ToTrash;
    if (magic == kBackFromTrash)
        return Direction::BackFromTrash;
    return std::nullopt;
}

std::optional<Request> decodeRequest(std::string_view bytes)
{
    FieldReader reader(bytes);
    Request request;
    const std::optional<std::string_view> magic = reader.field();
    const std::optional<std::string_view> trash = reader.field();
    const std::optional<std::uint64_t> count = reader.number();
    // A missing field compares unequal to both strings, so it is refused here too.
    if (magic != kToTrash && magic != kBackFromTrash)
        return std::nullopt;
    request.direction = magic == kBackFromTrash ? Direction::BackFromTrash : Direction::ToTrash;
    const bool back = request.direction == Direction::BackFromTrash;
    // Each item takes at least two bytes, which bounds what a forged count can make us reserve.
    if (!trash || !count || *count > bytes.size() / 2)
        return std::nullopt;
    request.trashFolder = std::string(*trash);
    request.items.reserve(*count);
    for (std::uint64_t i = 0; i < *count; ++i) {
        Item item;
        if (back) {
            const std::optional<std::string_view> name = reader.field();
            // Keeps the name to a single entry of files/: "../x" or "a/b" would lead out of it or
            // deeper into it.
            if (!name || !isFileName(*name))
                return std::nullopt;
            item.trashName = std::string(*name);
            request.items.push_back(std::move(item));
            continue;
        }
        const std::optional<std::string_view> path = reader.field();
        const std::optional<std::uint64_t> device = reader.number();
        const std::optional<std::uint64_t> inode = reader.number();
        const std::optional<std::string_view> type = reader.field();
        // The fields were all read before any was checked; one that is missing or malformed shows
        // up here as an empty optional and fails the whole request.
        if (!path || !device || !inode || !type || type->size() != 1 || !isTypeLetter(type->front()))
            return std::nullopt;
        item.path = std::string(*path);
        item.device = *device;
        item.inode = *inode;
        item.type = type->front();
        request.items.push_back(std::move(item));
    }
    // Bytes after the last item mean that the count and the content disagree, so nothing of the
    // request is used.
    if (!reader.atEnd())
        return std::nullopt;
    return request;
}

std::string encodeAnswer(std::size_t index, const Answer &answer)
{
    std::string out;
    appendField(out, std::to_string(index));
    appendField(out, wordOf(answer.status));
    appendField(out, answer.text);
    return out;
}

std::vector<Answer> decodeAnswers(std::string_view bytes, Direction direction)
{
    FieldReader reader(bytes);
    std::vector<Answer> answers;
    while (!reader.atEnd()) {
        const std::optional<std::uint64_t> index = reader.number();
        const std::optional<std::string_view> word = reader.field();
        const std::optional<std::string_view> text = reader.field();
        const StatusWord *status = word ? statusOf(*word) : nullptr;
        // The index must equal the number of answers read so far: records numbered 0, 1, 3 give
        // two answers. A missing index compares unequal and stops the loop as well. A result
        // shorter than the request tells the caller that the remaining items have no usable
        // answer.
        if (index != answers.size() || !status || !text || !fits(status->status, *text, direction))
            break;
        answers.push_back({status->status, std::string(*text)});
    }
    return answers;
}

bool isFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

char typeLetter(unsigned mode)
{
    // The mask strips the permission bits: for 0100644 it leaves 0100000, which is S_IFREG, and
    // the letter is "f".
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
