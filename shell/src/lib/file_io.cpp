/*
 * Reads text files under an optional size limit and replaces files as a whole. Both write
 * functions end in replace_in, which works relative to an open folder, so the temporary file and
 * the rename stay in that folder even if its path changes meanwhile. write_file_atomic takes the
 * path as given and differs only in how it treats a final link; write_confined walks down from a
 * root folder and refuses to leave it. Errors carry the path and the system's message.
 */
#include "file_io.h"

#include "content_policy.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vt::shell {

namespace {

Error os_error(const std::string& path, int err) {
    return invalid(path + ": " + std::strerror(err));
}

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}

    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

    // Closes the descriptor held so far before taking over the other one, and leaves the source at
    // -1 so that each descriptor has one owner.
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) {
                ::close(fd_);
            }
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }

    int get() const { return fd_; }

    // Gives up ownership without closing, for a caller that must see the result of close itself.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string dir_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// realpath allocates the result here, so it is freed after the copy. On failure errno is left for
// the caller to report.
std::optional<std::string> real_path(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return std::nullopt;
    }
    std::string out = resolved;
    std::free(resolved);
    return out;
}

bool inside_or_equal(const std::string& folder, const std::string& path) {
    return folder == path || path_inside(folder, path);
}

// write may accept fewer bytes than asked, so the loop goes on from `done`; a call interrupted by
// a signal is repeated. `path` serves only for the message.
Status write_all(int fd, std::string_view bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return os_error(path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// Writes `name` inside the open folder `dir` (shown as `shown` in messages) through a temporary
// sibling and a rename, so readers see either the old file or the whole new one.
Status replace_in(int dir, const std::string& name, const std::string& shown,
                  std::string_view bytes) {
    struct stat old {};

    // Looks at the name itself, not through a link, since the rename below replaces the name
    // itself. The old mode is needed later to carry the permissions over.
    const bool had_old = ::fstatat(dir, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    std::string temp;
    Fd out;
    // O_EXCL makes sure the temporary file is a new one; only a name already taken leads to
    // another try with a fresh nonce. The name is cut to 200 bytes because the additions take 28
    // more (two dots, 22 nonce characters, ".tmp"), and 228 stays below Linux's usual limit of
    // 255.
    for (int attempt = 0; attempt < 8 && !out.ok(); ++attempt) {
        temp.assign(1, '.');
        temp.append(name, 0, 200);
        temp.append(1, '.');
        temp.append(make_nonce());
        temp.append(".tmp");
        out = Fd(::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          0666));
        if (!out.ok() && errno != EEXIST) {
            return os_error(shown, errno);
        }
    }
    if (!out.ok()) {
        return os_error(shown, EEXIST);
    }
    Status status = write_all(out.get(), bytes, shown);
    // The new file starts with the default mode less the umask, so without this step a replaced
    // file would lose its own permissions.
    if (status && had_old && S_ISREG(old.st_mode) &&
        ::fchmod(out.get(), old.st_mode & 07777) != 0) {
        status = os_error(shown, errno);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (status && ::fsync(out.get()) != 0) {
        status = os_error(shown, errno);
    }
    // Some file systems report a failed write only at close, so the result is checked before the
    // rename. release() keeps the destructor from closing the number a second time.
    const int closed = ::close(out.release());
    if (status && closed != 0) {
        status = os_error(shown, errno);
    }
    if (status && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
        status = os_error(shown, errno);
    }
    // A failure in one of the steps above ends here: the temporary file is removed and the old
    // file, if there was one, is still in place.
    if (!status) {
        ::unlinkat(dir, temp.c_str(), 0);
        return status;
    }
    // The rename is durable only once the folder itself is flushed; a failure there cannot
    // undo the write, so it is not reported.
    ::fsync(dir);
    return {};
}

} // namespace

TextRead read_text_file(const std::string& path, std::optional<std::size_t> limit) {
    TextRead result;
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.ok()) {
        // ENOTDIR means that something on the way is not a folder, so the file counts as missing
        // too.
        result.outcome = errno == ENOENT || errno == ENOTDIR ? TextRead::Outcome::Missing
                                                             : TextRead::Outcome::Failed;
        result.message = std::strerror(errno);
        return result;
    }

    struct stat st {};

    // Asks about the open descriptor and not the path, so the checks apply to the very file that
    // is read.
    if (::fstat(fd.get(), &st) != 0) {
        result.message = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.outcome = TextRead::Outcome::NotRegular;
        result.message = "not a regular file";
        return result;
    }
    if (limit && static_cast<std::uint64_t>(st.st_size) > *limit) {
        result.outcome = TextRead::Outcome::TooLarge;
        result.message = "larger than the limit";
        return result;
    }
    // The size can change between fstat and the reads, so the limit holds on the reads too.
    const std::size_t cap = limit ? *limit + 1 : SIZE_MAX;
    std::string text;
    char buffer[65536];
    while (text.size() < cap) {
        const std::size_t want = std::min(sizeof buffer, cap - text.size());
        const ssize_t n = ::read(fd.get(), buffer, want);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.message = std::strerror(errno);
            return result;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // The loop reads up to one byte past the limit to tell a full file from one too long: with a
    // limit of 10, 10 bytes pass and an 11th gives TooLarge.
    if (limit && text.size() > *limit) {
        result.outcome = TextRead::Outcome::TooLarge;
        result.message = "larger than the limit";
        return result;
    }
    // With an explicit length GLib also rejects zero bytes, so text containing one fails here; an
    // empty file passes.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        result.message = "stream did not contain valid UTF-8";
        return result;
    }
    result.outcome = TextRead::Outcome::Read;
    result.text = std::move(text);
    return result;
}

Status write_file_atomic(const std::string& path, std::string_view bytes, FinalLink link) {
    std::string target = path;
    if (link == FinalLink::Follow) {
        struct stat st {};

        // A rename onto a link would replace the link, so with Follow the write goes to the file
        // it points to and the link stays. A link whose target does not exist fails in real_path.
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            auto resolved = real_path(path);
            if (!resolved) {
                return os_error(path, errno);
            }
            target = *resolved;
        }
    }
    Fd dir(::open(dir_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok()) {
        return os_error(path, errno);
    }
    return replace_in(dir.get(), name_of(target), path, bytes);
}

// Checks the path as text first, then makes the root if needed and walks down to the target's
// folder, creating missing folders on the way. `dir` is the folder reached so far, and each step
// opens or creates relative to it.
Status write_confined(const Target& target, std::string_view bytes) {
    const std::string& path = target.path;
    const Error outside = invalid("Files can only be written inside the home folder.");
    if (!path_inside(target.root, path)) {
        return outside;
    }
    // The root itself may be missing (a Documents folder not made yet); it is trusted as named.
    if (g_mkdir_with_parents(target.root.c_str(), 0777) != 0) {
        return os_error(target.root, errno);
    }
    // Links are later compared by their real paths, so the root must be in that form too;
    // otherwise links inside a root that is itself reached through a link would seem to lead
    // outside.
    auto root = real_path(target.root);
    if (!root) {
        return os_error(target.root, errno);
    }
    Fd dir(::open(root->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok()) {
        return os_error(target.root, errno);
    }
    // Walk from the root to the target's folder one component at a time, each opened without
    // following links, so that no folder on the way can lead out of the root.
    std::vector<std::string> parts;
    {
        // Cuts off the root and its slash: for "/home/u" and "/home/u/docs/b.txt" the rest starts
        // at 8 and gives "docs" and "b.txt". The path must go on past the root, since the last
        // part is taken as the file name.
        const std::string rest = path.substr(target.root == "/" ? 1 : target.root.size() + 1);
        std::size_t start = 0;
        while (start < rest.size()) {
            std::size_t end = rest.find('/', start);
            if (end == std::string::npos) {
                end = rest.size();
            }
            parts.push_back(rest.substr(start, end - start));
            start = end + 1;
        }
    }
    const std::string name = parts.back();
    parts.pop_back();
    // The path of the folder open in `dir`, kept in step with it for messages and for resolving
    // links.
    std::string here = *root;
    for (const std::string& part : parts) {
        const std::string next = join(here, part);
        Fd sub(::openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!sub.ok() && errno == ENOENT) {
            // EEXIST is accepted because another process may have made the folder in between; the
            // second open then decides what it is.
            if (::mkdirat(dir.get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
                return os_error(next, errno);
            }
            sub = Fd(
                ::openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        // Opening a link or a plain file this way fails with one of these two codes, so the entry
        // is examined to tell them apart.
        if (!sub.ok() && (errno == ELOOP || errno == ENOTDIR)) {
            struct stat st {};

            if (::fstatat(dir.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISLNK(st.st_mode)) {
                return invalid(next + " is not a folder");
            }
            // A folder link is followed only if its real place is the root or below it: under
            // "/home/u", a link to "/home/u/old" is accepted and one to "/etc" is refused. The
            // walk then goes on from the real place.
            auto resolved = real_path(next);
            if (!resolved || !inside_or_equal(*root, *resolved)) {
                return outside;
            }
            sub = Fd(::open(resolved->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!sub.ok()) {
                return os_error(next, errno);
            }
            here = *resolved;
        } else if (!sub.ok()) {
            return os_error(next, errno);
        } else {
            here = next;
        }
        // Closes the parent folder, so the walk holds one folder open between steps however deep
        // the path is.
        dir = std::move(sub);
    }

    struct stat st {};

    // A name that does not exist yet skips these checks and is created. An existing one must be a
    // regular file, because the rename would otherwise put a file in place of a link or a pipe.
    if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) {
            return invalid(path + " is a symbolic link; files are not written through links.");
        }
        if (!S_ISREG(st.st_mode)) {
            return invalid(path + " is not a regular file");
        }
    }
    return replace_in(dir.get(), name, path, bytes);
}

} // namespace vt::shell
