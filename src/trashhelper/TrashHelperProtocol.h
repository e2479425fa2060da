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
//   request:  "revav-trash-request 1", TRASH, COUNT, then COUNT times PATH, DEVICE, INODE, TYPE
//   answers:  one per item, in request order: INDEX, "moved", NAME   or   INDEX, "refused", REASON
//
// TRASH is the user's Trash folder (the one holding files/ and info/); PATH an absolute path; COUNT,
// DEVICE, INODE and INDEX decimal numbers; TYPE one letter as find -type writes it (f d l p s c b); NAME
// the item's new name in files/; REASON a sentence for the user, in UTF-8.
namespace TrashHelperProtocol {

struct Item
{
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    char type = 0;
};

struct Request
{
    std::string trashFolder;
    std::vector<Item> items;
};

struct Answer
{
    bool moved = false;
    std::string text; // the name in files/ when moved, else the reason
};

std::string encodeRequest(const Request &request);
// Nothing when the bytes are not exactly one well-formed request.
std::optional<Request> decodeRequest(std::string_view bytes);

std::string encodeAnswer(std::size_t index, const Answer &answer);
// The answers in order, up to the first record that is incomplete, malformed or out of order.
std::vector<Answer> decodeAnswers(std::string_view bytes);

// The letter for the S_IFMT bits of a mode; 0 for a type that has none.
char typeLetter(unsigned mode);

} // namespace TrashHelperProtocol
