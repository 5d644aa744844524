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
//    folder, flushed to the disk, then put in the target's place, and the folder is flushed:
//    a crash or kill at any moment leaves the old file or the new one, whole. The temporary
//    is unnamed (O_TMPFILE) where the file system allows, so a crash leaves nothing behind;
//    it gets a name only once it is complete, and is renamed over the target at once (a new
//    file is linked in under its own name). The naming and the rename run in a short-lived
//    child process, so that a kill of the saver between the two cannot leave the named
//    temporary behind. Elsewhere it is created exclusively (O_EXCL |
//    O_NOFOLLOW: never a fixed name, never through a link) under a short name (".plv" and 8
//    random characters), so every legal target name works, and removed on every failure.
//  - A replaced file keeps what it was: its owner and group, its permission bits, and its
//    extended attributes, the access ACL (system.posix_acl_access) included, so that its
//    permissions are exactly the old ones, the ACL's mask staying a mask. An attribute the
//    process may not set (security.* for a user) is left out, and the save still succeeds.
//    A new file gets 0666 less the umask (or the folder's default ACL).
//  - Where a replacement cannot keep that (the file has other names, hard links; its owner or
//    group is one the process may not give; its ACL cannot be set; the folder takes no new
//    file from the process while the file itself may be written: a read-only folder, another
//    user's file in a sticky one), the file is written over in place instead, as careful
//    editors do: a backup copy of the old contents is made first, "NAME (backup).EXT" beside
//    the file or, where the folder takes no new file, in <state folder>/backups
//    (program_places.h UserStateFolder), numbered where that name is taken; then the new
//    contents go over the old, are flushed, and the backup is removed. A failure midway puts
//    the old contents back; a crash midway leaves the backup, and nothing is lost. A file
//    the process may write but not read gets no backup, so it is refused in that case.
//  - An existing file the process may not open for writing, or one without any write bit (a
//    read-only file, refused even for the superuser), is refused and left byte for byte.
//  - A folder is refused. Any other file that is not regular (a device, a named pipe, a
//    socket) is refused with `others` == kRefuse, never opened (so never waited on); with
//    kWriteThrough it is opened and written through, never replaced (a pipe waits for its
//    reader, as a shell redirection does; a socket is connected to). A path through /proc
//    (/dev/stdout, /dev/fd/N) names an open file of this process: with kWriteThrough it is
//    written at its own offset (so "--output /dev/stdout >> log" appends), else refused.
// The result is nullopt on success, else why not in a few words for a message, in the
// system's words for a system error ("Permission denied", "No space left on device", "Is a
// directory", "File name too long"), "The file is a pipe or a device" for a refused device,
// pipe or socket, "The symbolic link names no file" for a dangling link. A failed in-place
// write whose old contents could not be put back adds a line naming the backup that holds
// them.
// Paths are bytes: a name that is not UTF-8 is used as it is.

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
  // Why it was not read whole, in the words WriteFileSafely uses ("No such file or
  // directory", "Permission denied", "Is a directory", "The file is a pipe or a device",
  // "File too large"); empty for kRead.
  std::string why;
};

// Reads the regular file at `path` (links followed), at most `max_bytes` of it. The file is
// opened without blocking and checked with fstat before a byte is read, so a pipe or a
// device named like the file is never opened for long and never read.
FileRead ReadRegularFile(const std::string& path, std::size_t max_bytes);

}  // namespace plenvora
