// revav-trash-helper: moves items the user may not move into the user's Trash, or puts them back
// from it, as root through pkexec. The request comes on standard input and one answer per item goes
// to standard output (see TrashHelperProtocol.h).
//
// The Trash belongs to the user who called pkexec (PKEXEC_UID). Run directly, without pkexec (the
// tests do, as root), it belongs to REVAV_TRASH_HELPER_UID when that is set, else to the real user.
// Every move is written in the ledger of that user (see Ledger.h), and only what it records comes
// back.
//
// Its one argument, "move" or "put-back", must name what the request does: the polkit actions are
// told apart by it, and through pkexec it is required, so the password dialog always said what
// happens.
//
// Exit status: 0 every item moved or put back, 1 some not, 2 the request could not be read or does
// not match the argument (nothing done).

#include "trashcore/SmallFile.h"
#include "trashhelper/Ledger.h"
#include "trashhelper/RootMover.h"
#include "trashhelper/TrashHelperProtocol.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far above any real batch; a larger request is not one the mover writes.
constexpr std::size_t kMaxRequestBytes = std::size_t(256) << 20;

std::optional<std::string> readStandardInput()
{
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, std::size_t(n));
        if (bytes.size() > kMaxRequestBytes)
            return std::nullopt;
    }
}

std::optional<uid_t> parseUid(const char *text)
{
    if (!text || !*text)
        return std::nullopt;
    unsigned long value = 0;
    const char *end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || value != uid_t(value) || uid_t(value) == uid_t(-1))
        return std::nullopt;
    return uid_t(value);
}

std::optional<uid_t> callingUser()
{
    if (const char *pkexec = std::getenv("PKEXEC_UID"))
        return parseUid(pkexec);
    if (const char *forTests = std::getenv("REVAV_TRASH_HELPER_UID"))
        return parseUid(forTests);
    return ::getuid();
}

// Nobody may read the answers any more; the moves themselves stand.
void writeAnswer(const std::string &bytes)
{
    TrashCore::writeAll(STDOUT_FILENO, bytes);
}

int fail(const char *message)
{
    std::fprintf(stderr, "revav-trash-helper: %s\n", message);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Records are private to the user whatever umask pkexec passes on; a vanished reader must not
    // stop the moves half way.
    ::umask(077);
    std::signal(SIGPIPE, SIG_IGN);

    const std::optional<std::string> bytes = readStandardInput();
    if (!bytes)
        return fail("the request can’t be read.");
    const std::optional<TrashHelperProtocol::Request> request = TrashHelperProtocol::decodeRequest(*bytes);
    if (!request)
        return fail("the request is malformed.");
    const bool throughPkexec = std::getenv("PKEXEC_UID") != nullptr;
    if (argc > 2 || (throughPkexec && argc != 2) ||
        (argc == 2 && argv[1] != TrashHelperProtocol::commandWord(request->direction)))
        return fail("the request doesn’t match the command it was started for.");
    const std::optional<uid_t> user = callingUser();
    if (!user)
        return fail("the calling user is unknown.");

    const bool back = request->direction == TrashHelperProtocol::Direction::BackFromTrash;
    std::string ledgerError;
    std::optional<Ledger> ledger = Ledger::open(*user, &ledgerError);
    if (!ledger) {
        // Without its ledger the helper can neither record a move nor trust a put back.
        const TrashHelperProtocol::Answer refused{TrashHelperProtocol::Answer::Status::Refused,
                                                  "The administrator’s record of the Trash can’t be used (" +
                                                      ledgerError + "), so nothing is " +
                                                      (back ? "put back." : "moved.")};
        for (std::size_t i = 0; i < request->items.size(); ++i)
            writeAnswer(TrashHelperProtocol::encodeAnswer(i, refused));
        return 1;
    }

    RootMover mover(request->trashFolder, *user, *ledger);
    bool allDone = true;
    for (std::size_t i = 0; i < request->items.size(); ++i) {
        const TrashHelperProtocol::Item &item = request->items[i];
        const TrashHelperProtocol::Answer answer = back ? mover.putBack(item.trashName) : mover.move(item);
        allDone = allDone && answer.succeeded();
        writeAnswer(TrashHelperProtocol::encodeAnswer(i, answer));
    }
    return allDone ? 0 : 1;
}
