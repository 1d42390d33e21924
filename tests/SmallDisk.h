#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// A real file system of a few hundred kilobytes (a tmpfs) mounted over a folder, in a mount
/// namespace of the test's own process so nothing outside it sees the mount: a test can fill the
/// disk, give room back and make it read-only. Where the system allows no namespaces (no
/// privilege for them), Available() is false and Why() says so; the test then skips.
class SmallDisk {
  public:
    SmallDisk(const std::filesystem::path& folder, size_t bytes) : _folder(folder) {
        std::filesystem::create_directories(folder);
        if (::geteuid() != 0 && !EnterUserNamespace()) {
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0) {
            _why = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        // Private first: a mount made in a namespace that shares its parent's would show outside.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) != 0) {
            _why = std::string("no tmpfs: ") + std::strerror(errno);
            return;
        }
        _mounted = true;
    }
    ~SmallDisk() {
        if (_mounted) {
            ::umount2(_folder.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Available() const { return _mounted; }
    const std::string& Why() const { return _why; }

    /// Fills every byte left with a file of its own.
    void Fill() {
        std::ofstream filler(_folder / "filler", std::ios::binary | std::ios::app);
        const std::vector<char> block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    /// Leaves about bytes free, taking the rest with the filler file.
    void LeaveFree(size_t bytes) {
        Fill();
        const auto size = std::filesystem::file_size(_folder / "filler");
        std::filesystem::resize_file(_folder / "filler", size > bytes ? size - bytes : 0);
    }
    /// Gives the filler's room back.
    void Free() { std::filesystem::remove(_folder / "filler"); }
    /// Remounts the disk read-only (or writable again).
    bool ReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", _folder.c_str(), "tmpfs", flags, nullptr) == 0;
    }

  private:
    bool EnterUserNamespace() {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER) != 0) {
            _why = std::string("no user namespace: ") + std::strerror(errno);
            return false;
        }
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        return true;
    }

    std::filesystem::path _folder;
    bool _mounted = false;
    std::string _why;
};
