#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A whole file mapped read-only into memory: its pages are read when first touched and shared with
// the system's file cache, so a large file costs neither a read nor a copy up front.
class MappedFile {
  public:
    // nullptr (and the reason, if asked) when the file cannot be opened or mapped, or is empty.
    static std::unique_ptr<MappedFile> open(const std::filesystem::path& path,
                                            std::string* reason = nullptr);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    MappedFile(const void* data, std::size_t size) : data_(data), size_(size) {}

    const void* data_;
    std::size_t size_;
};

}  // namespace engine
