#pragma once
// The one way the program writes and reads its files: budget files, the settings file and
// plenvora-calc's --output all go through WriteFileSafely, and the budget and settings files
// are read through ReadRegularFile. Plain POSIX, no Qt.
//
// WriteFileSafely(path, bytes, others) promises:
//  - A symbolic link is followed (a chain of them too, at most 40): the file it names gets
//    the bytes and the link stays a link. A dangling link (one that names no file) is refused:
//    a save never creates a file in a place the user did not name. In a sticky world-writable
//    folder (/tmp) a link is followed only when the kernel would follow it too (it belongs to
//    the writer or to the folder's owner).
//  - A regular file, or a new one, is written whole to a temporary file in the target's own
//    folder, flushed to the disk, then renamed over the target, and the folder is flushed: a
//    crash or kill at any moment leaves the old file or the new one, whole. The temporary is
//    created exclusively (O_EXCL | O_NOFOLLOW: never a fixed name, never through a link),
//    its name is short (".plv" and 8 random characters), so every legal target name works,
//    and it is removed on every failure path.
//  - An existing file keeps its permission bits and, where the process may set them, its
//    owner and group; a new file gets 0666 less the umask.
//  - An existing file the process may not open for writing, or one without any write bit (a
//    read-only file, refused even for the superuser), is refused and left byte for byte.
//  - A folder is refused. Any other file that is not regular (a device, a named pipe, a
//    socket) is refused with `others` == kRefuse, never opened (so never waited on); with
//    kWriteThrough it is opened and written through, never replaced (a pipe waits for its
//    reader, as a shell redirection does; a socket is connected to). A path through /proc
//    (/dev/stdout, /dev/fd/N) names an open file of this process: with kWriteThrough it is
//    written at its own offset (so "--output /dev/stdout >> log" appends), else refused.
// The result is nullopt on success, else why not in a few words for a message
// ("Permission denied", "not a regular file"): strerror's text for a system error.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plenvora {

enum class NonRegularTarget { kRefuse, kWriteThrough };

std::optional<std::string> WriteFileSafely(const std::string& path, std::string_view bytes,
                                           NonRegularTarget others);

enum class ReadStatus {
  kRead,        // the whole file is in `bytes`
  kTooLarge,    // larger than the limit: `bytes` holds its first `max_bytes`
  kMissing,     // no such file (a dangling link included), or an empty path
  kNotRegular,  // a folder, a device, a pipe, a socket: refused at once, never waited on
  kFailed,      // it exists but could not be read (no permission, an I/O error)
};
struct FileRead {
  ReadStatus status = ReadStatus::kFailed;
  std::string bytes;
};

// Reads the regular file at `path` (links followed), at most `max_bytes` of it. The file is
// opened without blocking and checked with fstat before a byte is read, so a pipe or a
// device named like the file is never opened for long and never read.
FileRead ReadRegularFile(const std::string& path, std::size_t max_bytes);

}  // namespace plenvora
