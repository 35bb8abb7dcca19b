/*
 * Turns a bundle folder into tar parts and the settings document that points to them. Run drives
 * it: ComposeTables and AddPictures append to one list of files in memory, Split deals that list
 * out, WriteTar writes each part, and RemoteDocument produces the JSON that names them. The name
 * prefix "tables/" tells tables from pictures throughout. Each step returns false or nullopt to
 * stop the run and passes its reason up through the shared `error` string. Output files are
 * written under a temporary name and then renamed, so a half-written file does not get the final
 * name.
 */
#include "BundlePacker.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "BundleComposer.h"
#include "EmojiManifest.h"
#include "game/content/ContentCsv.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVersionKey = "assetBundleLevelsVersion";
constexpr std::string_view kPartsKey = "assetBundleLevelsParts";
// A prefix, not a whole key: RemoteDocument appends the part number, as in assetBundleLevelsUrl0.
constexpr std::string_view kUrlKey = "assetBundleLevelsUrl";

// Gives nullopt when the file cannot be opened or read. An empty file gives an empty vector
// instead, so callers that need content must test for both.
std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool WriteText(const fs::path& file, std::string_view text, std::string& error) {
    // The temporary file sits beside the target, so the rename stays within one file system. For
    // remote.json it is .remote.json.part.
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".part");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    // The block above has closed the stream by now, so the buffered text is handed over before the
    // file gets its final name.
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) error = "cannot write " + file.string() + ": " + ec.message();
    return !ec;
}

bool IsTable(const BundleFile& file) { return file.name.starts_with("tables/"); }

/// The composed tables, from every table the bundle adds to.
bool ComposeTables(const BundlePacker::Options& options, std::vector<BundleFile>& files, std::string& error) {
    const fs::path additions = options.bundle / "tables";
    std::error_code ec;
    std::vector<fs::path> sources;
    // With `ec`, a missing folder gives an empty loop instead of an exception, and the test after
    // the loop reports it.
    for (const auto& entry : fs::directory_iterator(additions, ec)) {
        if (entry.path().extension() == ".csv") sources.push_back(entry.path());
    }
    if (ec) {
        error = "cannot list " + additions.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified. Sorting makes the order of work, and so the first error
    // reported, the same on each run.
    std::sort(sources.begin(), sources.end());
    const fs::path composed = options.out / "content" / "tables";
    fs::create_directories(composed, ec);
    for (const auto& source : sources) {
        const std::string table = source.stem().string();
        const auto added = ContentCsv::ReadFile(source);
        if (!added) {
            error = "cannot read " + source.string();
            return false;
        }
        const fs::path shippedFile = options.shippedTables / source.filename();
        const auto shipped = ContentCsv::ReadFile(shippedFile);
        // A table that was not shipped is allowed and is composed from the additions alone. One
        // that exists but cannot be read must stop the run, or it would be taken for a new table
        // and lose its shipped rows.
        if (!shipped && fs::exists(shippedFile, ec)) {
            error = "cannot read " + shippedFile.string();
            return false;
        }
        const auto text = BundleComposer::Compose(table, shipped ? std::optional<std::string_view>(*shipped) : std::nullopt,
                                                  *added, error);
        if (!text || !WriteText(composed / source.filename(), *text, error)) return false;
        files.push_back({"tables/" + source.filename().string(), {text->begin(), text->end()}});
    }
    // Clears what earlier runs left: a file stays only if a source of the same name exists. The
    // path is rebuilt as additions / name because `sources` holds paths in that form.
    for (const auto& entry : fs::directory_iterator(composed, ec)) {
        if (std::find(sources.begin(), sources.end(), additions / entry.path().filename()) == sources.end()) {
            fs::remove(entry.path(), ec);
        }
    }
    return true;
}

/// The bundle manifest's pictures, as drawn.
bool AddPictures(const BundlePacker::Options& options, std::vector<BundleFile>& files, std::string& error) {
    const fs::path manifestFile = options.bundle / "FilmsObjects.manifest";
    std::error_code ec;
    // The manifest is optional, so a bundle can consist of tables alone.
    if (!fs::exists(manifestFile, ec)) return true;
    const auto manifest = EmojiManifest::Load(manifestFile);
    if (!manifest.Problems().empty()) {
        error = manifest.Problems().front();
        return false;
    }
    // With no shipped manifest given, an empty one is used and the duplicate test below finds
    // nothing.
    const auto shipped = options.shippedManifest.empty() ? EmojiManifest{} : EmojiManifest::Load(options.shippedManifest);
    if (!shipped.Problems().empty()) {
        error = shipped.Problems().front();
        return false;
    }
    for (const auto& entry : manifest.Entries()) {
        // The game has the shipped pictures already; one of the same ID would replace it.
        if (shipped.Find(entry.id)) {
            error = manifestFile.string() + " line " + std::to_string(entry.line) + ": " + entry.id +
                    " is a shipped picture already";
            return false;
        }
        const fs::path picture = options.pictures / (entry.id + ".png");
        auto bytes = ReadBytes(picture);
        // An empty picture file counts as missing, so it stops the run here and is not packed.
        if (!bytes || bytes->empty()) {
            error = "the picture " + picture.string() + " of " + manifestFile.string() + " line " +
                    std::to_string(entry.line) + " is missing";
            return false;
        }
        files.push_back({"FilmsObjects/" + entry.id + ".png", std::move(*bytes)});
    }
    return true;
}

}  // namespace

// Version 5, part 0 gives levels-5-0.tar. Run's clean-up recognises old parts by this prefix and
// ending, so change them together.
std::string BundlePacker::PartName(std::uint32_t version, int part) {
    return "levels-" + std::to_string(version) + "-" + std::to_string(part) + ".tar";
}

std::vector<std::vector<BundleFile>> BundlePacker::Split(std::vector<BundleFile> files, int parts) {
    // At least one part is made even for a count of 0 or less, so min_element below has an element
    // to return.
    std::vector<std::vector<BundleFile>> split(static_cast<std::size_t>(std::max(parts, 1)));
    // Tables come first so that their weight is in part 0 before any picture is placed. Names
    // break ties in size, which keeps the result independent of the input order.
    std::stable_sort(files.begin(), files.end(), [](const BundleFile& a, const BundleFile& b) {
        if (IsTable(a) != IsTable(b)) return IsTable(a);
        if (IsTable(a)) return a.name < b.name;
        return a.bytes.size() != b.bytes.size() ? a.bytes.size() > b.bytes.size() : a.name < b.name;
    });
    std::vector<std::size_t> weights(split.size(), 0);
    for (auto& file : files) {
        // On a tie min_element picks the lowest part. With a 10-byte table and pictures of 50, 40
        // and 30 bytes over two parts, the weights go 10/0, 10/50, 50/50, then 80/50.
        const std::size_t part =
            IsTable(file) ? 0
                          : static_cast<std::size_t>(std::min_element(weights.begin(), weights.end()) - weights.begin());
        // The size must be added before the next line moves the bytes away.
        weights[part] += file.bytes.size();
        split[part].push_back(std::move(file));
    }
    for (auto& part : split) {
        std::stable_sort(part.begin(), part.end(), [](const BundleFile& a, const BundleFile& b) {
            return IsTable(a) != IsTable(b) ? IsTable(a) : a.name < b.name;
        });
    }
    return split;
}

bool BundlePacker::WriteTar(const fs::path& file, const std::vector<BundleFile>& files, std::string& error) {
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".part");
    struct archive* writer = archive_write_new();
    archive_write_set_format_ustar(writer);
    bool ok = archive_write_open_filename(writer, temp.c_str()) == ARCHIVE_OK;
    for (const auto& item : files) {
        if (!ok) break;
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(item.bytes.size()));
        archive_entry_set_mtime(entry, 0, 0);
        // The header, which carries the size, has to go before the data. A short write counts as a
        // failure, and an empty file has a header only.
        ok = archive_write_header(writer, entry) == ARCHIVE_OK &&
             (item.bytes.empty() ||
              archive_write_data(writer, item.bytes.data(), item.bytes.size()) ==
                  static_cast<la_ssize_t>(item.bytes.size()));
        archive_entry_free(entry);
    }
    if (!ok) {
        // The message belongs to the writer, so it is copied before the writer is closed and
        // freed.
        const char* why = archive_error_string(writer);
        error = "cannot write " + temp.string() + ": " + (why ? why : "unknown error");
    }
    // Close stands left of && so that it runs after a failure too. It finishes the archive and can
    // fail itself, which also fails the part.
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    std::error_code ec;
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) {
        if (error.empty()) error = "cannot write " + file.string() + (ec ? ": " + ec.message() : "");
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> BundlePacker::RemoteDocument(std::string_view remoteTemplate, std::uint32_t version,
                                                        int parts, std::string_view baseUrl, std::string& error) {
    // With exceptions off, malformed text gives a discarded value that is not an object, so one
    // test covers both cases. The ordered type keeps the template's key order.
    auto document = nlohmann::ordered_json::parse(remoteTemplate, nullptr, false);
    if (!document.is_object()) {
        error = "the remote settings template is not a JSON object";
        return std::nullopt;
    }
    // operator[] adds a null when the key is absent, so a missing "settings" and a null one both
    // become an empty object.
    auto& settings = document["settings"];
    if (settings.is_null()) settings = nlohmann::ordered_json::object();
    if (!settings.is_object()) {
        error = "the remote settings template's \"settings\" is not an object";
        return std::nullopt;
    }
    // Removes the addresses of an earlier part count: a template with three would otherwise keep
    // number 2 when only two parts are written. The loop continues from the iterator erase
    // returns, as the erased one is no longer valid.
    for (auto it = settings.begin(); it != settings.end();) {
        it = it.key().starts_with(kUrlKey) ? settings.erase(it) : std::next(it);
    }
    std::string base(baseUrl);
    // An empty base stays empty, which leaves bare part names as addresses.
    if (!base.empty() && base.back() != '/') base += '/';
    settings[std::string(kVersionKey)] = version;
    settings[std::string(kPartsKey)] = parts;
    for (int part = 0; part < parts; ++part) {
        settings[std::string(kUrlKey) + std::to_string(part)] = base + PartName(version, part);
    }
    return document.dump(2) + "\n";
}

bool BundlePacker::Run(const Options& options, std::string& error) {
    // Checked before anything is created or written, so a bad count or version leaves `out`
    // untouched.
    if (options.parts < 1 || options.parts > MaxParts) {
        error = "the parts count must be between 1 and " + std::to_string(MaxParts);
        return false;
    }
    if (options.version < 1) {
        error = "the version must be 1 or more";
        return false;
    }
    std::error_code ec;
    fs::create_directories(options.out, ec);
    if (ec) {
        error = "cannot create " + options.out.string() + ": " + ec.message();
        return false;
    }
    std::vector<BundleFile> files;
    if (!ComposeTables(options, files, error) || !AddPictures(options, files, error)) return false;

    std::set<std::string> written;
    const auto parts = Split(std::move(files), options.parts);
    // Parts without files are written as well, because RemoteDocument lists an address for each
    // part up to the count.
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::string name = PartName(options.version, static_cast<int>(part));
        if (!WriteTar(options.out / name, parts[part], error)) return false;
        written.insert(name);
    }
    // Parts of the same name were already replaced by the rename. This removes the others, such as
    // levels-5-2.tar after going from three parts to two.
    for (const auto& entry : fs::directory_iterator(options.out, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("levels-") && name.ends_with(".tar") && !written.contains(name)) fs::remove(entry.path(), ec);
    }

    std::string remoteTemplate = "{}";
    if (!options.remoteTemplate.empty()) {
        const auto text = ContentCsv::ReadFile(options.remoteTemplate);
        if (!text) {
            error = "cannot read " + options.remoteTemplate.string();
            return false;
        }
        remoteTemplate = *text;
    }
    // Comes after the parts, so a new remote.json does not name a part that has yet to be written.
    const auto document = RemoteDocument(remoteTemplate, options.version, options.parts, options.baseUrl, error);
    return document && WriteText(options.out / "remote.json", *document, error);
}
