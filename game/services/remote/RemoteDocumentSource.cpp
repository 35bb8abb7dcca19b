#include "game/services/remote/RemoteDocumentSource.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Printable.h"

namespace {
constexpr std::string_view kCategory = "remote";
constexpr std::string_view kFileScheme = "file://";
}  // namespace

RemoteDocumentSource::RemoteDocumentSource(engine::World& world) : world_(world) {}

RemoteDocumentSource::~RemoteDocumentSource() {
    if (fileRead_.valid()) fileRead_.wait();
}

bool RemoteDocumentSource::IsWebAddress(const std::string& address) {
    // By its scheme, in any case: the web requests then refuse a malformed address with their own line.
    std::string scheme = address.substr(0, address.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return address.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

std::string RemoteDocumentSource::FilePath(const std::string& address) const {
    std::string path = address.starts_with(kFileScheme) ? address.substr(kFileScheme.size()) : address;
    const std::filesystem::path asGiven(path);
    if (asGiven.is_absolute() || world_.AssetsDir().empty()) return path;
    return (world_.AssetsDir() / asGiven).string();
}

RemoteDocumentSource::FileRead RemoteDocumentSource::ReadFile(const std::string& path) {
    FileRead read;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.error = "cannot open the file";
        return read;
    }
    std::vector<char> buffer(kMaxBytes + 1);
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto count = static_cast<std::size_t>(in.gcount());
    if (in.bad()) {
        read.error = "cannot read the file";
    } else if (count > kMaxBytes) {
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
    fileRead_ = std::async(std::launch::async, &RemoteDocumentSource::ReadFile, FilePath(address));
}

void RemoteDocumentSource::OnFrameBegin() {
    // A local file (at most kMaxBytes) is read while the frame in between runs and handed out at
    // the start of the next one, waiting for the read if it is not done yet: the game then sees
    // the new values at the same frame on every run.
    if (!fileRead_.valid()) return;
    const FileRead read = fileRead_.get();
    Deliver(fileAddress_, read.ok, read.bytes, read.error);
}

void RemoteDocumentSource::Deliver(const std::string& address, bool ok, std::string_view bytes,
                                   const std::string& error) {
    fetching_ = false;
    std::optional<RemoteDocument> document;
    if (ok) {
        document = RemoteDocument::Parse(bytes, address);
        if (document) last_ = document;
    } else {
        engine::Log::Warning("Remote document from " + engine::Printable(address) + " not fetched: " + error +
                                 "; the values in force stay",
                             kCategory);
    }
    completed_.Invoke(document);
}
