#include "engine/platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

MappedFile::MappedFile(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* data = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            data_ = data;
            size_ = static_cast<std::size_t>(info.st_size);
        }
    }
    close(fd);  // the mapping stays
}

void MappedFile::Release() const {
    // A private mapping that is only read holds no page of its own: dropping its pages loses nothing.
    if (data_) madvise(data_, size_, MADV_DONTNEED);
}

MappedFile::~MappedFile() {
    if (data_) munmap(data_, size_);
}

}  // namespace engine
