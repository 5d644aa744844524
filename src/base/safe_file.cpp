#include "base/safe_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "base/program_places.h"

namespace plenvora {

namespace {

constexpr int kMaxLinkHops = 40;  // the kernel's own limit for one path
constexpr long kProcFileSystem = 0x9fa0;  // PROC_SUPER_MAGIC
constexpr const char* kNotRegular = "The file is a pipe or a device";

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes and reports close()'s own failure, which for some file systems is where a
  // delayed write error shows.
  bool Close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

std::string SystemError(int error) { return std::strerror(error); }

// "a/b/c" -> ("a/b", "c"); "c" -> (".", "c"); "/c" -> ("/", "c"); "a/" -> ("a", "").
std::pair<std::string, std::string> SplitPath(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {".", std::string(path)};
  std::string folder(path.substr(0, slash));
  if (folder.empty()) folder = "/";
  return {folder, std::string(path.substr(slash + 1))};
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (name.empty()) return folder;
  if (!name.empty() && name.front() == '/') return name;
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool WriteAll(int fd, std::string_view bytes, bool socket) {
  while (!bytes.empty()) {
    const ssize_t written = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                   : ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {  // never for a healthy file; do not spin
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file a save is aimed at once links are followed: its folder (opened, so later steps
// cannot be sent elsewhere by a renamed parent), its name in there, and its status.
struct Target {
  UniqueFd folder;
  std::string folder_path;  // as text, only for connecting to a socket
  std::string name;
  bool exists = false;
  struct stat status {};
  // The path runs through a link in /proc (/dev/stdout, /dev/fd/3): what it names is an
  // open file of this process, whose link text is no path to follow.
  bool open_file = false;
};

std::optional<std::string> FindTarget(const std::string& path, Target& target) {
  if (path.empty()) return SystemError(ENOENT);
  auto [folder_path, name] = SplitPath(path);
  for (int hops = 0;; ++hops) {
    if (name.empty() || name == "." || name == "..") return SystemError(EISDIR);
    UniqueFd folder(::open(folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return SystemError(errno);
    struct stat status {};
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return SystemError(errno);
      // A dangling link is refused rather than creating a file where it points: that place
      // may be anywhere, and the user named the link, not it.
      if (hops > 0) return std::string("The symbolic link names no file");
      target = Target{std::move(folder), folder_path, name, false, {}};
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) {
      target = Target{std::move(folder), folder_path, name, true, status};
      return std::nullopt;
    }
    if (hops >= kMaxLinkHops) return SystemError(ELOOP);
    struct statfs file_system {};
    if (::fstatfs(folder.get(), &file_system) == 0 && file_system.f_type == kProcFileSystem) {
      target = Target{};
      target.open_file = true;
      return std::nullopt;
    }
    // The kernel's rule for links in sticky world-writable folders (protected_symlinks):
    // a link planted there by someone else is not followed.
    struct stat folder_status {};
    if (::fstat(folder.get(), &folder_status) != 0) return SystemError(errno);
    if ((folder_status.st_mode & S_ISVTX) && (folder_status.st_mode & S_IWOTH) &&
        status.st_uid != ::geteuid() && status.st_uid != folder_status.st_uid)
      return SystemError(EACCES);
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1,
                     '\0');
    const ssize_t length = ::readlinkat(folder.get(), name.c_str(), link.data(), link.size());
    if (length < 0) return SystemError(errno);
    if (static_cast<std::size_t>(length) >= link.size()) return SystemError(ENAMETOOLONG);
    link.resize(static_cast<std::size_t>(length));
    auto [link_folder, link_name] = SplitPath(link);
    // A relative link is read from the link's own folder.
    folder_path = link.find('/') == std::string::npos ? folder_path
                                                       : JoinPath(folder_path, link_folder);
    name = link_name;
  }
}

std::optional<std::string> WriteThrough(const Target& target, std::string_view bytes) {
  UniqueFd fd;
  const bool socket = S_ISSOCK(target.status.st_mode);
  if (socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = JoinPath(target.folder_path, target.name);
    if (path.size() >= sizeof address.sun_path) return SystemError(ENAMETOOLONG);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    for (const int type : {SOCK_STREAM, SOCK_SEQPACKET, SOCK_DGRAM}) {
      fd.Reset(::socket(AF_UNIX, type | SOCK_CLOEXEC, 0));
      if (!fd.valid()) return SystemError(errno);
      if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        break;
      const int error = errno;
      fd.Reset();
      if (error != EPROTOTYPE) return SystemError(error);
    }
    if (!fd.valid()) return SystemError(EPROTOTYPE);
  } else {
    fd.Reset(::openat(target.folder.get(), target.name.c_str(),
                      O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return SystemError(errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return SystemError(errno);
    // Replaced by a regular file since it was looked at: writing into that in place would
    // not be safe, so the save stops.
    if (S_ISREG(opened.st_mode)) return std::string("The file changed while it was being saved");
  }
  if (!WriteAll(fd.get(), bytes, socket)) return SystemError(errno);
  if (S_ISBLK(target.status.st_mode) && ::fsync(fd.get()) != 0) return SystemError(errno);
  if (!fd.Close()) return SystemError(errno);
  return std::nullopt;
}

// The descriptor a path names directly: 1 for /dev/stdout, 3 for /dev/fd/3 or
// /proc/self/fd/3; -1 for any other path.
int NamedDescriptor(const std::string& path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string number = path.substr(prefix.size());
    if (number.size() > 9 || !std::all_of(number.begin(), number.end(), [](char c) {
          return c >= '0' && c <= '9';
        }))
      return -1;
    return std::atoi(number.c_str());
  }
  return -1;
}

// Writes to an open file of this process named through /proc. The descriptor itself is
// used where the path names one, so a redirection's offset and append mode hold, as they
// do for standard output.
std::optional<std::string> WriteToOpenFile(const std::string& path, std::string_view bytes) {
  const int named = NamedDescriptor(path);
  UniqueFd fd(named >= 0 ? ::fcntl(named, F_DUPFD_CLOEXEC, 0)
                         : ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return SystemError(errno);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return SystemError(errno);
  if (S_ISDIR(status.st_mode)) return SystemError(EISDIR);
  if (!WriteAll(fd.get(), bytes, S_ISSOCK(status.st_mode))) return SystemError(errno);
  return std::nullopt;
}

std::string TemporaryName(std::mt19937_64& random) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = ".plv";
  for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

std::mt19937_64 SeededRandom() {
  std::random_device seed;
  return std::mt19937_64((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
}

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

// The whole file from its start, however its size changed since it was looked at.
bool ReadAllAt(int fd, std::size_t expected, std::string& bytes) {
  bytes.assign(expected + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
    const ssize_t n = ::pread(fd, bytes.data() + have, bytes.size() - have,
                              static_cast<off_t>(have));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  return true;
}

// Makes the names in `folder` last; a folder that cannot be flushed is no reason to fail.
void FlushFolder(int folder) {
  UniqueFd fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// Extended attributes, the access ACL among them (system.posix_acl_access).
constexpr const char* kAccessAcl = "system.posix_acl_access";

struct Attribute {
  std::string name;
  std::string value;
};

std::vector<std::string> AttributeNames(int fd) {
  std::string list;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0) return {};  // none, or a file system without them
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return {};
    list.clear();  // grew in between
  }
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find('\0', start);
    names.push_back(list.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return names;
}

// The attributes this process may read (a user.* attribute of a file it may not read, and
// the trusted.* ones of a user, stay unknown to it).
std::vector<Attribute> ReadAttributes(int fd) {
  std::vector<Attribute> attributes;
  for (std::string& name : AttributeNames(fd)) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
      if (size < 0) break;
      std::string value(static_cast<std::size_t>(size), '\0');
      const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
      if (got >= 0) {
        value.resize(static_cast<std::size_t>(got));
        attributes.push_back({std::move(name), std::move(value)});
        break;
      }
      if (errno != ERANGE) break;
    }
  }
  return attributes;
}

bool HasAccessAcl(const std::vector<Attribute>& attributes) {
  return std::any_of(attributes.begin(), attributes.end(),
                     [](const Attribute& a) { return a.name == kAccessAcl; });
}

// Gives `fd` exactly `attributes`: those it has of its own (an ACL inherited from the
// folder's default ACL) go, the others are set. An attribute this process may not set
// (security.* for a user) is left out. false when the access ACL could not be made the
// old file's, since the permissions would then differ from the old file's.
bool CarryAttributes(int fd, const std::vector<Attribute>& attributes) {
  bool acl_carried = true;
  for (const std::string& name : AttributeNames(fd)) {
    const bool wanted = std::any_of(attributes.begin(), attributes.end(),
                                    [&](const Attribute& a) { return a.name == name; });
    if (!wanted && ::fremovexattr(fd, name.c_str()) != 0 && name == kAccessAcl)
      acl_carried = false;
  }
  for (const Attribute& attribute : attributes) {
    if (::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(),
                    0) != 0 &&
        attribute.name == kAccessAcl)
      acl_carried = false;
  }
  return acl_carried;
}

// The existing file a save replaces or writes over, opened before anything else happens.
struct OldFile {
  UniqueFd fd;
  bool readable = false;  // opened for reading too: a backup can be made of it
  struct stat status {};
  std::vector<Attribute> attributes;
};

std::optional<std::string> OpenOldFile(const Target& target, OldFile& old) {
  // A file without any write bit is meant to stay as it is, whoever saves; otherwise the
  // file must be one this process may open for writing (ACLs, a read-only mount).
  if ((target.status.st_mode & 0222) == 0) return SystemError(EACCES);
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  old.fd.Reset(::openat(target.folder.get(), target.name.c_str(), O_RDWR | kFlags));
  old.readable = old.fd.valid();
  if (!old.fd.valid() && errno == EACCES)
    old.fd.Reset(::openat(target.folder.get(), target.name.c_str(), O_WRONLY | kFlags));
  if (!old.fd.valid()) return SystemError(errno);
  if (::fstat(old.fd.get(), &old.status) != 0) return SystemError(errno);
  // Swapped for another file since it was looked at: writing that would not be safe.
  if (!S_ISREG(old.status.st_mode) || old.status.st_dev != target.status.st_dev ||
      old.status.st_ino != target.status.st_ino)
    return std::string("The file changed while it was being saved");
  old.attributes = ReadAttributes(old.fd.get());
  return std::nullopt;
}

// A temporary file in the target's folder: unnamed (O_TMPFILE), so that a crash leaves
// nothing behind, where the file system allows; else named, created exclusively.
struct Temporary {
  UniqueFd fd;
  std::string name;  // empty while unnamed
  int folder = -1;
  Temporary() = default;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (!name.empty()) ::unlinkat(folder, name.c_str(), 0);
  }
};

int CreateTemporary(int folder, mode_t mode, bool unnamed, std::mt19937_64& random,
                    Temporary& temporary) {
  temporary.folder = folder;
  if (unnamed) {
    temporary.fd.Reset(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (temporary.fd.valid()) return 0;
    // Anything but "not here" (EACCES, ENOSPC) is the folder's own answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(random);
    temporary.fd.Reset(::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                                mode));
    if (temporary.fd.valid()) {
      temporary.name = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Gives the unnamed file `fd` the name `name`: through its descriptor where this process
// may, else through /proc (`through_proc`, "/proc/self/fd/N"; the way open(2) gives for
// O_TMPFILE). errno of the failure, 0 when named. Only calls a forked child may make.
int LinkUnnamed(int fd, const char* through_proc, int folder, const char* name) {
  if (::linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0) return 0;
  if (::linkat(AT_FDCWD, through_proc, folder, name, AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

struct Naming {
  int error = 0;
  bool renaming = false;  // the link was made, the rename failed
};

// Links the complete unnamed file `fd` in under `temporary_name`, then renames that over
// `target_name` (the name removed again when the rename fails). Both steps run in a child
// process of their own, so that a kill of this one between the two cannot leave the whole
// new file behind under its temporary name; where no child can be made, they run here.
Naming NameAndRename(int fd, int folder, const std::string& temporary_name,
                     const std::string& target_name) {
  const std::string through_proc = "/proc/self/fd/" + std::to_string(fd);
  // Nothing allocated and only async-signal-safe calls: the child of a threaded program.
  const auto steps = [&]() -> int {
    if (const int error = LinkUnnamed(fd, through_proc.c_str(), folder, temporary_name.c_str()))
      return std::min(error, 0x7F);
    if (::renameat(folder, temporary_name.c_str(), folder, target_name.c_str()) == 0) return 0;
    const int error = std::min(errno, 0x7F);
    ::unlinkat(folder, temporary_name.c_str(), 0);
    return error | 0x80;
  };
  int code = 0;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(steps());
  if (child < 0) {
    code = steps();
  } else {
    int status = 0;
    pid_t waited = 0;
    while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited == child && WIFEXITED(status)) {
      code = WEXITSTATUS(status);
    } else {
      // Reaped elsewhere (SIGCHLD ignored): the target's own inode tells.
      struct stat ours {};
      struct stat named {};
      const bool done = ::fstat(fd, &ours) == 0 &&
                        ::fstatat(folder, target_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                        ours.st_dev == named.st_dev && ours.st_ino == named.st_ino;
      code = done ? 0 : (EIO | 0x80);
    }
  }
  return {code & 0x7F, (code & 0x80) != 0};
}

// How a replacement ended.
struct Replacement {
  int error = 0;             // errno of a failure
  bool keep_identity = false;  // it could not keep what the file was: write in place instead
  bool link_failed = false;    // an unnamed temporary could not be named: try a named one
};

// Writes `bytes` to a temporary and puts it in the target's place: the old file's owner,
// group, mode and attributes first, so that the file never has other permissions than the
// old one had, even for a moment.
Replacement WriteReplacement(const Target& target, const OldFile* old, std::string_view bytes,
                             bool unnamed) {
  const int folder = target.folder.get();
  std::mt19937_64 random = SeededRandom();
  Temporary temporary;
  // A new file is created with the usual mode so the umask and a default ACL apply; a
  // replacement starts private and gets the old file's permissions once it is ours.
  if (const int error = CreateTemporary(folder, old ? 0600 : 0666, unnamed, random, temporary)) {
    // A folder this process may not create in, while the file itself may be written.
    if (old && (error == EACCES || error == EPERM)) return {error, true, false};
    return {error, false, false};
  }
  const int fd = temporary.fd.get();
  if (old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return {errno};
    // An owner or group this process may not give: the new file would not be the user's.
    if ((made.st_uid != old->status.st_uid || made.st_gid != old->status.st_gid) &&
        ::fchown(fd, old->status.st_uid, old->status.st_gid) != 0)
      return {errno, true, false};
  }
  if (!WriteAll(fd, bytes, false)) return {errno};
  if (old) {
    // Mode after owner (chown clears the set-id bits) and attributes after mode (the ACL
    // holds the group bits as its mask).
    if (::fchmod(fd, old->status.st_mode & 07777) != 0) return {errno};
    if (!CarryAttributes(fd, old->attributes)) return {EPERM, true, false};
    struct stat made {};
    if (::fstat(fd, &made) != 0) return {errno};
    if ((made.st_mode & 07777) != (old->status.st_mode & 07777)) return {EPERM, true, false};
  }
  if (::fsync(fd) != 0) return {errno};
  const bool replace = old != nullptr;
  if (temporary.name.empty()) {
    // A new file is linked in under its own name, which fails where one has appeared since;
    // a replacement needs a name of its own first (link cannot replace, rename can).
    const std::string through_proc = "/proc/self/fd/" + std::to_string(fd);
    Naming naming{replace ? EEXIST : LinkUnnamed(fd, through_proc.c_str(), folder,
                                                 target.name.c_str())};
    for (int attempt = 0; naming.error == EEXIST && !naming.renaming && attempt < 100; ++attempt)
      naming = NameAndRename(fd, folder, TemporaryName(random), target.name);
    if (naming.error != 0 && !naming.renaming) return {naming.error, false, true};
    // Another user's file in a sticky folder.
    if (naming.error != 0) return {naming.error, naming.error == EPERM && replace, false};
  } else {
    if (!temporary.fd.Close()) return {errno};
    if (::renameat(folder, temporary.name.c_str(), folder, target.name.c_str()) != 0)
      return {errno, errno == EPERM && replace, false};
    temporary.name.clear();
  }
  FlushFolder(folder);
  return {};
}

// "HOME (backup).BGT", "HOME (backup 2).BGT", ...: a name that says what it is, keeps the
// file's type, and fits the longest name a folder holds (the stem is cut to make room, at a
// character's start).
std::string BackupName(const std::string& name, int number) {
  constexpr std::size_t kNameMax = 255;
  const std::size_t dot = name.find_last_of('.');
  std::string stem = name;
  std::string extension;
  if (dot != std::string::npos && dot > 0 && name.size() - dot <= 16) {
    stem = name.substr(0, dot);
    extension = name.substr(dot);
  }
  const std::string tag = number == 1 ? " (backup)" : " (backup " + std::to_string(number) + ")";
  if (stem.size() + tag.size() + extension.size() > kNameMax) {
    std::size_t keep = kNameMax - tag.size() - extension.size();
    while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
    stem.resize(keep);
  }
  return stem + tag + extension;
}

// A copy of the old contents, made before the file is written over in place. It lies beside
// the file, or in the user's state folder when the file's folder takes no new files, and is
// removed once the new contents are on the disk; a crash in between leaves it for the user.
class Backup {
 public:
  ~Backup() { Remove(); }
  std::optional<std::string> Make(const Target& target, const OldFile& old,
                                   std::string_view contents);
  void Keep() { kept_ = true; }
  void Remove() {
    if (!name_.empty() && !kept_) ::unlinkat(folder_.get(), name_.c_str(), 0);
    name_.clear();
  }
  const std::string& path() const { return path_; }

 private:
  UniqueFd folder_;  // owned only for the state folder
  std::string name_;
  std::string path_;
  bool kept_ = false;
};

// The old contents, as private as the old file and never less: where its group or ACL
// cannot be given, the group gets what others had.
std::optional<std::string> FillBackup(int fd, const OldFile& old, std::string_view contents) {
  if (!WriteAll(fd, contents, false)) return SystemError(errno);
  if (::fchown(fd, old.status.st_uid, old.status.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old.status.st_gid);
  const bool acl_carried = CarryAttributes(fd, old.attributes);
  struct stat made {};
  if (::fstat(fd, &made) != 0) return SystemError(errno);
  mode_t mode = old.status.st_mode & 0777;
  if (made.st_gid != old.status.st_gid || (HasAccessAcl(old.attributes) && !acl_carried))
    mode = (mode & 0707) | ((mode & 07) << 3);
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return SystemError(errno);
  return std::nullopt;
}

std::optional<std::string> Backup::Make(const Target& target, const OldFile& old,
                                        std::string_view contents) {
  std::mt19937_64 random = SeededRandom();
  int first_error = 0;
  const std::string state = UserStateFolder(kAppName);
  const std::string backups = state.empty() ? "" : state + "/backups";
  for (int place = 0; place < 2; ++place) {
    UniqueFd folder;
    if (place == 0) {
      folder.Reset(::fcntl(target.folder.get(), F_DUPFD_CLOEXEC, 0));
    } else if (!backups.empty() && MakeFolders(backups, 0700)) {
      folder.Reset(::open(backups.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!folder.valid()) break;
    // Written as a temporary and named only once it is whole, so a crash before that leaves
    // no half backup beside the untouched file.
    Temporary temporary;
    if (const int error = CreateTemporary(folder.get(), 0600, true, random, temporary)) {
      if (first_error == 0) first_error = error;
      continue;
    }
    const int fd = temporary.fd.get();
    if (auto failure = FillBackup(fd, old, contents)) return failure;
    const std::string through_proc = "/proc/self/fd/" + std::to_string(fd);
    for (int number = 1; number <= 99; ++number) {
      // A name taken (an older backup the user has not looked at yet) is left alone: a link
      // never replaces.
      const std::string name = BackupName(target.name, number);
      const int error =
          temporary.name.empty()
              ? LinkUnnamed(fd, through_proc.c_str(), folder.get(), name.c_str())
              : (::linkat(folder.get(), temporary.name.c_str(), folder.get(), name.c_str(), 0) == 0
                     ? 0
                     : errno);
      if (error == EEXIST) continue;
      if (error != 0) return SystemError(error);
      FlushFolder(folder.get());
      path_ = JoinPath(place == 0 ? target.folder_path : backups, name);
      name_ = name;
      folder_ = std::move(folder);
      return std::nullopt;
    }
    return SystemError(EEXIST);
  }
  return SystemError(first_error != 0 ? first_error : EACCES);
}

// Writes the new contents over the old file itself, which keeps everything it is (its
// other names, owner, group, mode, ACL, attributes), behind a backup of the old contents.
// A failure midway puts the old contents back.
std::optional<std::string> WriteInPlace(const Target& target, OldFile& old,
                                        std::string_view bytes) {
  // No backup can be made of a file this process may not read.
  if (!old.readable) return SystemError(EACCES);
  const int fd = old.fd.get();
  std::string before;
  if (!ReadAllAt(fd, static_cast<std::size_t>(old.status.st_size), before))
    return SystemError(errno);
  Backup backup;
  if (auto failure = backup.Make(target, old, before)) return failure;
  // Room first, so that a full disk stops the save before the file is touched.
  if (bytes.size() > before.size() &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    return SystemError(errno);
  int error = 0;
  if (!WriteAllAt(fd, bytes, 0)) {
    error = errno;
  } else if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
    error = errno;
  }
  if (error == 0) {
    // A write by someone else than the owner clears the set-id bits; the owner gets them back.
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.status.st_mode & 07777))
      (void)::fchmod(fd, old.status.st_mode & 07777);
    return std::nullopt;
  }
  if (WriteAllAt(fd, before, 0) && ::ftruncate(fd, static_cast<off_t>(before.size())) == 0 &&
      ::fsync(fd) == 0)
    return SystemError(error);
  backup.Keep();
  return SystemError(error) + "\r\nThe old contents are kept in " + backup.path();
}

std::optional<std::string> WriteRegularFile(const Target& target, std::string_view bytes) {
  OldFile old;
  if (target.exists) {
    if (auto failure = OpenOldFile(target, old)) return failure;
    // Replacing would leave the other names with the old contents.
    if (old.status.st_nlink > 1) return WriteInPlace(target, old, bytes);
  }
  const OldFile* replacing = target.exists ? &old : nullptr;
  Replacement done = WriteReplacement(target, replacing, bytes, true);
  if (done.link_failed) done = WriteReplacement(target, replacing, bytes, false);
  if (done.keep_identity) return WriteInPlace(target, old, bytes);
  if (done.error != 0) return SystemError(done.error);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteFileSafely(const std::string& path, std::string_view bytes,
                                           NonRegularTarget others) {
  Target target;
  if (auto failure = FindTarget(path, target)) return failure;
  if (target.open_file) {
    if (others == NonRegularTarget::kRefuse) return std::string(kNotRegular);
    return WriteToOpenFile(path, bytes);
  }
  if (target.exists && !S_ISREG(target.status.st_mode)) {
    if (S_ISDIR(target.status.st_mode)) return SystemError(EISDIR);
    if (others == NonRegularTarget::kRefuse) return std::string(kNotRegular);
    return WriteThrough(target, bytes);
  }
  return WriteRegularFile(target, bytes);
}

FileRead ReadRegularFile(const std::string& path, std::size_t max_bytes) {
  FileRead read;
  const auto fail = [&read](ReadStatus status, int error) {
    read.status = status;
    read.why = SystemError(error);
    return read;
  };
  const auto not_regular = [&](mode_t mode) {
    if (S_ISDIR(mode)) return fail(ReadStatus::kNotRegular, EISDIR);
    read.status = ReadStatus::kNotRegular;
    read.why = kNotRegular;
    return read;
  };
  if (path.empty()) return fail(ReadStatus::kMissing, ENOENT);
  // Looked at before it is opened, so that a device is never opened at all, and again
  // through the open file, in case it was swapped in between.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return fail(errno == ENOENT || errno == ENOTDIR ? ReadStatus::kMissing : ReadStatus::kFailed,
                errno);
  if (!S_ISREG(status.st_mode)) return not_regular(status.st_mode);
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return fail(errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed, errno);
  if (::fstat(fd.get(), &status) != 0) return fail(ReadStatus::kFailed, errno);
  if (!S_ISREG(status.st_mode)) return not_regular(status.st_mode);
  // One byte more than the limit tells a file at the limit from a larger one.
  std::string bytes;
  const std::size_t wanted = max_bytes + 1;
  bytes.resize(std::min<std::size_t>(wanted, static_cast<std::size_t>(status.st_size) + 1));
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (bytes.size() >= wanted) break;
      bytes.resize(std::min(wanted, bytes.size() * 2 + 4096));  // a file that grew
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadStatus::kFailed, errno);
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  if (have > max_bytes) {
    bytes.resize(max_bytes);
    read.status = ReadStatus::kTooLarge;
    read.why = SystemError(EFBIG);
  } else {
    read.status = ReadStatus::kRead;
  }
  read.bytes = std::move(bytes);
  return read;
}

}  // namespace plenvora
