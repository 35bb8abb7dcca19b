#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One file of the level bundle: "tables/<Table>.csv" or "FilmsObjects/<ID>.png".
struct BundleFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

/// Builds the level bundle the game downloads: the content tables put together from the shipped
/// ones and the bundle's additions (BundleComposer), and the bundle's own new pictures, packed in
/// tar parts `levels-<version>-<part>.tar` (every table in part 0, the pictures spread over the
/// parts), with a remote settings document `remote.json` that announces them.
class BundlePacker {
public:
    struct Options {
        std::filesystem::path shippedTables;   ///< the tables the game ships (assets/tables)
        std::filesystem::path bundle;          ///< tables/*.csv (additions) and FilmsObjects.manifest
        std::filesystem::path pictures;        ///< the manifest's pictures, drawn: <ID>.png
        std::filesystem::path shippedManifest; ///< the shipped pictures' manifest: none may come again
        std::filesystem::path out;             ///< parts, remote.json, and content/tables/ as composed
        std::filesystem::path remoteTemplate;  ///< the remote document the bundle's keys are added to
        std::uint32_t version = 5;
        int parts = 2;
        std::string baseUrl = "http://127.0.0.1:8000/";  ///< where the parts are served
    };

    /// False with `error` set when anything is missing, malformed or cannot be written; parts of
    /// other versions or counts left in `out` by an earlier run are removed.
    static bool Run(const Options& options, std::string& error);

    /// Every table in part 0; each picture, the largest first, into the part that weighs least
    /// so far. Within a part, tables then pictures, each by name.
    static std::vector<std::vector<BundleFile>> Split(std::vector<BundleFile> files, int parts);
    /// A plain tar (fixed owner, modes and times, so the same files give the same bytes),
    /// written aside and renamed into place.
    static bool WriteTar(const std::filesystem::path& file, const std::vector<BundleFile>& files, std::string& error);
    static std::string PartName(std::uint32_t version, int part);
    /// `remoteTemplate` (a remote settings document) with the bundle's settings: its version,
    /// its parts count and each part's address.
    static std::optional<std::string> RemoteDocument(std::string_view remoteTemplate, std::uint32_t version, int parts,
                                                     std::string_view baseUrl, std::string& error);

    static constexpr int MaxParts = 32;
};
