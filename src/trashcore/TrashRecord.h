#pragma once

#include <optional>
#include <string>
#include <string_view>

// The info/NAME.trashinfo record of the freedesktop.org Trash, as text.
namespace TrashCore {

// Every program that moves items to a Trash gives up after this many names taken ("name", "name 2",
// ...): enough for any Trash a person keeps; past it something is wrong.
constexpr int kMaxNameAttempts = 100000;

inline constexpr std::string_view kRecordSuffix = ".trashinfo";

struct TrashRecord
{
    std::string path; // decoded; absolute, or relative to the volume's top folder
    std::string deletionDate;
};

// The name tried at `attempt` (from 1): "name", then "name 2", ... with the number before the last
// extension ("clip 2.mov"); a name whose only dot leads it has no extension (".profile 2").
std::string candidateName(const std::string &name, int attempt);

// Every byte but the unreserved ones and "/" as %XX.
std::string percentEncoded(std::string_view bytes);
// Nothing for a malformed escape.
std::optional<std::string> percentDecoded(std::string_view text);

// The local time as a record gives it: yyyy-MM-ddThh:mm:ss.
std::string localTimestamp();

// `path` as the record of an item moved to a Trash whose paths are relative to `topdir` (empty for the
// home Trash, whose paths are absolute).
std::string recordPath(const std::string &path, const std::string &topdir);

std::string recordText(const TrashRecord &record);
// The Path and DeletionDate of the [Trash Info] group; nothing when either is missing or malformed.
std::optional<TrashRecord> parseRecord(std::string_view text);

} // namespace TrashCore
