#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zarvok::web {

// A FILE that writes into memory, for the transcript; its bytes are taken in
// pieces as they are flushed.
class MemoryFile {
public:
    MemoryFile() : file_(open_memstream(&data_, &size_)) {}
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile()
    {
        if (file_)
            std::fclose(file_);
        std::free(data_);
    }

    std::FILE* file() const { return file_; }
    // The bytes flushed since the last call; valid until the next write.
    std::string_view take()
    {
        const std::string_view fresh(data_ + taken_, size_ - taken_);
        taken_ = size_;
        return fresh;
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t taken_ = 0;
    std::FILE* file_;
};

} // namespace zarvok::web
