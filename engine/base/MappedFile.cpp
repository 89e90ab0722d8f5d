/*
 * Opens a file, checks it and maps it whole; the returned object owns the mapping and unmaps it
 * when destroyed, so pointers from data() must not outlive it.
 */
#include "engine/base/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

void setReason(std::string* reason, const char* what, int error) {
    if (reason != nullptr) *reason = std::string(what) + ": " + std::strerror(error);
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::open(const std::filesystem::path& path,
                                             std::string* reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setReason(reason, "cannot open", errno);
        return nullptr;
    }
    struct stat status {};
    // mmap rejects a length of zero, so an empty file is turned away here along with folders and
    // devices.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        if (reason != nullptr) *reason = "not a regular file with content";
        ::close(fd);
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // Saved at once because close() may overwrite errno before the reason is built.
    const int error = errno;
    // The mapping stays valid without the descriptor.
    ::close(fd);
    if (data == MAP_FAILED) {
        setReason(reason, "cannot map", error);
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<MappedFile>(new MappedFile(data, size));
}

MappedFile::~MappedFile() {
    ::munmap(const_cast<void*>(data_), size_);
}

}  // namespace engine
