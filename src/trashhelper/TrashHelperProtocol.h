#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the Trash mover hands the administrator helper on its standard input, and the helper's answers
// on its standard output. Every field ends with a NUL byte, which no path can hold, so paths travel as
// their exact bytes, line feeds and bytes that are not UTF-8 included.
//
//   to the Trash:    "revav-trash-request 1", TRASH, COUNT, then COUNT times PATH, DEVICE, INODE, TYPE
//   answers:         INDEX, "moved", NAME   or   INDEX, "refused", REASON
//
//   back from it:    "revav-put-back-request 2", TRASH, COUNT, then COUNT times NAME
//   answers:         INDEX, "restored", ""   or   INDEX, "not-in-trash", ""   or
//                    INDEX, "place-taken", ""   or   INDEX, "refused", REASON
//
// One answer per item, in request order. TRASH is the user's Trash folder (the one holding files/ and
// info/); PATH an absolute path (where the item is, or where it was before it went to the Trash);
// NAME the item's name in files/; COUNT, DEVICE, INODE and INDEX decimal numbers; TYPE one letter as
// find -type writes it (f d l p s c b); REASON a sentence for the user, in UTF-8. DEVICE, INODE and
// TYPE are what the item was when it was listed, which it keeps in the Trash. A put back names only
// what is in files/: where each item goes and what it must be, the helper takes from its own ledger,
// never from the request, which the user's processes could have written.
namespace TrashHelperProtocol {

enum class Direction
{
    ToTrash,
    BackFromTrash
};

struct Item
{
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    char type = 0;
    std::string trashName; // the name in files/: all that travels for a put back
};

struct Request
{
    Direction direction = Direction::ToTrash;
    std::string trashFolder;
    std::vector<Item> items;
};

struct Answer
{
    enum class Status
    {
        Moved,
        Restored,
        NotInTrash,
        PlaceTaken,
        Refused
    };
    Status status = Status::Refused;
    std::string text; // the name in files/ when moved, the reason when refused, else empty

    // Moved to the Trash or back from it, as the request asked.
    bool succeeded() const { return status == Status::Moved || status == Status::Restored; }
};

// The helper's one argument, which names what the request does, so the administrator's password
// dialog can say it before the request is read: "move" or "put-back".
std::string_view commandWord(Direction direction);
// What the request in `bytes` does, read from its first field alone.
std::optional<Direction> requestDirection(std::string_view bytes);

std::string encodeRequest(const Request &request);
// Nothing when the bytes are not exactly one well-formed request.
std::optional<Request> decodeRequest(std::string_view bytes);

std::string encodeAnswer(std::size_t index, const Answer &answer);
// The answers to a request going `direction`, in order, up to the first record that is incomplete,
// malformed, out of order or not an answer to such a request.
std::vector<Answer> decodeAnswers(std::string_view bytes, Direction direction);

// The letter for the S_IFMT bits of a mode; 0 for a type that has none.
char typeLetter(unsigned mode);

// A name a folder can hold: not empty, no "/", not "." or "..".
bool isFileName(std::string_view name);

} // namespace TrashHelperProtocol
