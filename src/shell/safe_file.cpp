#include "shell/safe_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace plenvora {

namespace {

constexpr int kMaxLinkHops = 40;  // the kernel's own limit for one path
constexpr long kProcFileSystem = 0x9fa0;  // PROC_SUPER_MAGIC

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
      if (hops > 0) return std::string("the symbolic link names no file");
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
    if (S_ISREG(opened.st_mode)) return std::string("the file changed while it was saved");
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

std::optional<std::string> WriteReplacing(const Target& target, std::string_view bytes) {
  const int folder = target.folder.get();
  if (target.exists) {
    // A file without any write bit is meant to stay as it is, whoever saves; otherwise the
    // file must be one this process could open for writing (ACLs, a read-only mount).
    if ((target.status.st_mode & 0222) == 0) return SystemError(EACCES);
    UniqueFd probe(::openat(folder, target.name.c_str(),
                            O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!probe.valid()) return SystemError(errno);
  }

  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  std::string temporary;
  UniqueFd fd;
  // A new file is created with the usual mode so the umask and a default ACL apply; a
  // replacement starts private and gets the old file's mode once it is ours.
  const mode_t create_mode = target.exists ? 0600 : 0666;
  for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
    temporary = TemporaryName(random);
    fd.Reset(::openat(folder, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                      create_mode));
    if (!fd.valid() && errno != EEXIST) return SystemError(errno);
  }
  if (!fd.valid()) return SystemError(EEXIST);

  int error = 0;
  const auto fail = [&](int e) {
    if (error == 0) error = e;
  };
  if (!WriteAll(fd.get(), bytes, false)) fail(errno);
  if (error == 0 && target.exists) {
    // Owner and group first: chown clears the set-id bits that fchmod then restores.
    if (::fchown(fd.get(), target.status.st_uid, target.status.st_gid) != 0)
      (void)::fchown(fd.get(), static_cast<uid_t>(-1), target.status.st_gid);
    if (::fchmod(fd.get(), target.status.st_mode & 07777) != 0) fail(errno);
  }
  if (error == 0 && ::fsync(fd.get()) != 0) fail(errno);
  if (!fd.Close()) fail(errno);
  if (error == 0 && ::renameat(folder, temporary.c_str(), folder, target.name.c_str()) != 0)
    fail(errno);
  if (error != 0) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return SystemError(error);
  }
  // Make the rename itself last; a folder that cannot be flushed is no reason to fail.
  UniqueFd folder_fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder_fd.valid()) ::fsync(folder_fd.get());
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteFileSafely(const std::string& path, std::string_view bytes,
                                           NonRegularTarget others) {
  Target target;
  if (auto failure = FindTarget(path, target)) return failure;
  if (target.open_file) {
    if (others == NonRegularTarget::kRefuse) return std::string("not a regular file");
    return WriteToOpenFile(path, bytes);
  }
  if (target.exists && !S_ISREG(target.status.st_mode)) {
    if (S_ISDIR(target.status.st_mode)) return SystemError(EISDIR);
    if (others == NonRegularTarget::kRefuse) return std::string("not a regular file");
    return WriteThrough(target, bytes);
  }
  return WriteReplacing(target, bytes);
}

FileRead ReadRegularFile(const std::string& path, std::size_t max_bytes) {
  FileRead read;
  if (path.empty()) {
    read.status = ReadStatus::kMissing;
    return read;
  }
  // Looked at before it is opened, so that a device is never opened at all, and again
  // through the open file, in case it was swapped in between.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    read.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::kMissing : ReadStatus::kFailed;
    return read;
  }
  if (!S_ISREG(status.st_mode)) {
    read.status = ReadStatus::kNotRegular;
    return read;
  }
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    read.status = errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
    return read;
  }
  if (::fstat(fd.get(), &status) != 0) return read;
  if (!S_ISREG(status.st_mode)) {
    read.status = ReadStatus::kNotRegular;
    return read;
  }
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
      return read;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  if (have > max_bytes) {
    bytes.resize(max_bytes);
    read.status = ReadStatus::kTooLarge;
  } else {
    read.status = ReadStatus::kRead;
  }
  read.bytes = std::move(bytes);
  return read;
}

}  // namespace plenvora
