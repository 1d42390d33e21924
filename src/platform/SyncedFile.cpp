#include "platform/SyncedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace {

/// Writes text to a fresh file and syncs it; the errno of the first failure, or 0.
int WriteSynced(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno;
    }
    // The first failure is the one reported; the file is closed whatever happened.
    int cause = 0;
    size_t written = 0;
    while (cause == 0 && written < text.size()) {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step > 0) {
            written += static_cast<size_t>(step);
        } else if (step == 0) {
            cause = EIO;
        } else if (errno != EINTR) {
            cause = errno;
        }
    }
    if (cause == 0 && ::fsync(fd) != 0) {
        cause = errno;
    }
    if (::close(fd) != 0 && cause == 0) {
        cause = errno;
    }
    return cause;
}

/// Syncs a folder, so a rename inside it outlives a power cut; the errno of a failure, or 0.
int SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int cause = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    return cause;
}

}  // namespace

namespace SyncedFile {

void Replace(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temporary = file.string() + ".new";
    if (const int cause = WriteSynced(temporary, text); cause != 0) {
        // A part written to a full disk is of no use and holds room the game needs.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error(temporary.string() + ": cannot be written: " + std::strerror(cause));
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(file.string() + ": cannot be replaced: " + error.message());
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (const int cause = SyncFolder(folder); cause != 0) {
        throw std::runtime_error(folder.string() + ": cannot be synced: " + std::strerror(cause));
    }
}

}  // namespace SyncedFile
