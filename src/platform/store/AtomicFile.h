#pragma once
// The platform's file layer: every file the game writes, moves or removes goes through here, so a
// crash or a full disk leaves either the old content or the new one, never a mix, and tests can
// make any step fail (FileFaultInjector.h). Errors are std::runtime_error naming the file and the
// system's reason ("No space left on device").

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ms {

// Writes `bytes` to the temporary file beside `file` (TemporaryFileFor), created afresh without
// following links, syncs it, renames it over `file` and syncs the folder. On failure the old file
// is left as it was and the temporary file removed. A process killed half-way leaves at most that
// one temporary file, which the next write of `file` removes first. Only a regular file is ever
// replaced: a `file` that is a link, a folder, a device or a FIFO is refused. One writer per file.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// WriteFileAtomically for content too large to hold in memory at once: the pieces given to Write
// go to the temporary file beside `file`, and Commit syncs it and renames it into place. A writer
// destroyed uncommitted, or one whose step failed, removes the temporary file and leaves `file` as
// it was. Errors are those of WriteFileAtomically, thrown by the step that meets them.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& file);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  void Fail(const char* step, int error);

  std::filesystem::path file_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

// The one temporary name used for new content of `file`: ".<name>.tmp" in the same folder.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

// Appends `bytes` to `file`, creating it, in one write (a log line); a link, a device or a FIFO
// under the name is refused.
void AppendToFile(const std::filesystem::path& file, std::string_view bytes);

// Renames `from` to `to` (a damaged file moved aside) and syncs the folder; a file is never moved
// over a `to` that is there and is not a regular file.
void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// A free name "<file>.damaged-STAMP[-N]" beside `file` for its damaged content, stamped with the
// local time so that a copy set aside earlier is kept too: nothing stands under it, nor under it
// followed by any of `companions` (a database's "-wal").
std::filesystem::path DamagedAsideName(const std::filesystem::path& file,
                                       std::span<const char* const> companions = {});

// Removes `file`; true if it existed.
bool RemoveFile(const std::filesystem::path& file);

// The whole content of `file`, a regular file of at most `maxBytes` bytes, or nullopt when there
// is no such file. Anything else is refused at once, before a byte is read: a folder, a device that
// never ends (/dev/zero) or a FIFO that would wait for a writer. Throws std::runtime_error naming
// the file and what is wrong with it.
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& file, std::size_t maxBytes);
// The same for a file that must be there.
std::string ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);
// `size` bytes of the regular file `file` from `offset` on, refused like ReadFileIfPresent; a file
// that ends before them is an error.
std::string ReadFilePart(const std::filesystem::path& file, std::uint64_t offset, std::size_t size);

// Files under `folder` are written and moved into place without waiting for the disk (neither
// they nor their folder are synced), as a folder that is thrown away afterwards may leave that to
// the operating system (a scenario's data directory); false restores the usual. The sync steps'
// injected faults happen as before. One folder at a time, for the whole process.
void SetSyncSkippedUnder(const std::filesystem::path& folder, bool skipped);

// How many changes to files this process has made through this layer (writes, appends, moves and
// removals, failed ones included), each counted once it has ended, on whichever thread: a reader
// that finds the count it saw before knows that no file changed through the layer meanwhile.
std::uint64_t FileChangeCount();

// Overwrites the middle third of `file` (at least one byte) with garbage, as a failing disk or a
// careless tool would; the rest stays. For tests and scenarios.
void CorruptFile(const std::filesystem::path& file);

}  // namespace ms
