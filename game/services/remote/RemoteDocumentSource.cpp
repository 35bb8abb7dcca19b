#include "game/services/remote/RemoteDocumentSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Printable.h"

namespace {
constexpr std::string_view kCategory = "remote";
constexpr std::string_view kFileScheme = "file://";
}  // namespace

RemoteDocumentSource::RemoteDocumentSource(engine::World& world)
    : world_(world),
      keptFile_(world.DataDir().empty() ? std::filesystem::path() : world.DataDir() / "remote" / "document.json") {
    ReadKept();
}

void RemoteDocumentSource::ReadKept() {
    std::error_code error;
    if (keptFile_.empty() || !std::filesystem::is_regular_file(keptFile_, error)) return;
    const FileRead read = ReadFile(keptFile_.string());
    if (!read.ok) {
        engine::Log::Warning("The kept remote document " + keptFile_.string() + " cannot be read: " + read.error,
                             kCategory);
        return;
    }
    kept_ = RemoteDocument::Parse(read.bytes, "the kept remote document");
}

void RemoteDocumentSource::Keep(std::string_view bytes) const {
    if (keptFile_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(keptFile_.parent_path(), error);
    // Written aside and renamed over, so a crash leaves the old copy or the new one.
    const auto written = std::filesystem::path(keptFile_).concat(".new");
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) std::filesystem::rename(written, keptFile_, error);
    if (error) {
        engine::Log::Warning("The remote document could not be kept in " + keptFile_.string() + ": " + error.message(),
                             kCategory);
        std::filesystem::remove(written, error);
    }
}

// A reader still running holds its own share of the read; nothing here waits for it.
RemoteDocumentSource::~RemoteDocumentSource() {
    if (!fileRead_) return;
    std::lock_guard lock(fileRead_->mutex);
    fileRead_->wake = nullptr;
}

bool RemoteDocumentSource::IsWebAddress(const std::string& address) {
    // By its scheme, in any case: the web requests then refuse a malformed address with their own line.
    std::string scheme = address.substr(0, address.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return address.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

std::optional<std::string> RemoteDocumentSource::FilePath(const std::string& address) const {
    std::string path = address.starts_with(kFileScheme) ? address.substr(kFileScheme.size()) : address;
    const std::filesystem::path asGiven(path);
    if (asGiven.is_absolute() || world_.AssetsDir().empty()) return path;
    const auto inside = engine::Resources::RelativeInside(path);
    if (!inside) return std::nullopt;
    return (world_.AssetsDir() / *inside).string();
}

RemoteDocumentSource::FileRead RemoteDocumentSource::ReadFile(const std::string& path) {
    FileRead read;
    // Not blocking on open: a FIFO with no writer would otherwise hold the reader for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.error = "cannot open the file";
        return read;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        read.error = "not a regular file";
        return read;
    }
    // Sized by the file (a document is a few kilobytes), grown should it grow while read, and one
    // byte over the limit, so a file over it is told from one just at it.
    std::vector<char> buffer(std::min(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), kMaxBytes) + 1);
    std::size_t count = 0;
    while (true) {
        if (count == buffer.size()) {
            if (buffer.size() > kMaxBytes) break;
            buffer.resize(std::min(2 * buffer.size(), kMaxBytes + 1));
        }
        const ssize_t got = ::read(fd, buffer.data() + count, buffer.size() - count);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.error = "cannot read the file";
            break;
        }
        if (got == 0) break;
        count += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (!read.error.empty()) return read;
    if (count > kMaxBytes) {
        read.error = "larger than " + std::to_string(kMaxBytes) + " bytes";
    } else {
        read.bytes.assign(buffer.data(), count);
        read.ok = true;
    }
    return read;
}

void RemoteDocumentSource::Fetch() {
    if (fetching_) return;
    fetching_ = true;
    const std::string address = address_;
    if (IsWebAddress(address)) {
        engine::WebRequest request;
        request.url = address;
        request.timeoutSeconds = timeoutSeconds_;
        request.maxBytes = kMaxBytes;
        // The web service may outlive this source (services end in any order): the callback only
        // reaches the source through its life token.
        request.onComplete = [this, alive = std::weak_ptr<const void>(alive_),
                              address](const engine::WebResult& result) {
            if (alive.expired()) return;
            const std::string_view bytes(reinterpret_cast<const char*>(result.body.data()), result.body.size());
            Deliver(address, result.ok, bytes, result.error);
        };
        world_.Service<engine::WebRequests>().Send(std::move(request));
        return;
    }
    fileAddress_ = address;
    auto pending = std::make_shared<PendingRead>();
    if (const auto path = FilePath(address)) {
        fileRead_ = pending;
        // The loop may sleep while the screen is still: the reader wakes it, and so does the timeout.
        pending->wake = [&frames = world_.Frames()] { frames.Wake(); };
        world_.Frames().WakeIn(timeoutSeconds_);
        fileDeadline_ =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(timeoutSeconds_));
        std::thread([pending, file = *path] {
            FileRead read = ReadFile(file);
            std::lock_guard lock(pending->mutex);
            pending->result = std::move(read);
            pending->done = true;
            if (pending->wake) pending->wake();
        }).detach();
    } else {
        // Handed out at the next frame, as every other result.
        pending->result.error = "the path must name a file inside the assets folder";
        pending->done = true;
        fileRead_ = pending;
        world_.Frames().RequestFrame();
    }
}

void RemoteDocumentSource::OnFrameBegin() {
    if (!fileRead_) return;
    FileRead read;
    {
        std::lock_guard lock(fileRead_->mutex);
        if (fileRead_->done) {
            read = std::move(fileRead_->result);
        } else if (std::chrono::steady_clock::now() >= fileDeadline_) {
            fileRead_->wake = nullptr;  // the reader is left behind; its late result wakes nothing
            char seconds[32];
            const auto written = std::to_chars(seconds, seconds + sizeof seconds, timeoutSeconds_);
            read.error = "no answer within " + std::string(seconds, written.ptr) + " seconds";
        } else {
            return;
        }
    }
    fileRead_.reset();
    Deliver(fileAddress_, read.ok, read.bytes, read.error);
}

void RemoteDocumentSource::Deliver(const std::string& address, bool ok, std::string_view bytes,
                                   const std::string& error) {
    fetching_ = false;
    std::optional<RemoteDocument> document;
    if (ok) {
        document = RemoteDocument::Parse(bytes, address);
        if (document) {
            last_ = document;
            Keep(bytes);
        }
    } else {
        engine::Log::Warning("Remote document from " + engine::Printable(address) + " not fetched: " + error +
                                 "; the values in force stay",
                             kCategory);
    }
    completed_.Invoke(document);
}
