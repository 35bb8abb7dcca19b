#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// Checks the content the game ships, loaded with the game's own table loaders: the tables under
/// `<assets>/tables/` (the five of the game and the level stories) and the object pictures under
/// `<assets>/FilmsObjects/`.
///
/// It reports what the game would otherwise get wrong quietly: a level whose film, answer, picture,
/// clue text or action does not exist (a misspelt action simply does nothing in play), repeated
/// keys (the first row wins at run time), texts missing in one language, minigames whose objects
/// have no level, object IDs that contain one another (the minigames test "already used" by
/// substring), and tables smaller than the game's modes need. It also holds the answer key to one
/// right answer per level: no wrong answer of the right film's group, no clue that holds a word of
/// the film's title, and no film asked for twice in the first hundred levels. The story rules are
/// `StoryCheck`'s.
class ContentChecker {
public:
    struct Options {
        std::filesystem::path assetsDir;
        /// The picture manifest; when set, every picture level's ID must be listed in it.
        std::filesystem::path manifest;
        /// The franchise, universe and motif groups of the content tools (AnswerGroups.txt);
        /// when set, no level may offer two films of one group, and a level whose film has a
        /// group may have no answer drawn at run time.
        std::filesystem::path answerGroups;
        /// Picture folders searched after `<assets>/FilmsObjects` (a level bundle holds only its new
        /// pictures), further manifests a picture may be listed in, and further answer group files
        /// (a group named in several files is one group).
        std::vector<std::filesystem::path> morePictures = {};
        /// When set, `assetsDir` is a composed level bundle: the tables it leaves out are the ones of
        /// this packaged assets folder, and its pictures are played beside the bundle's.
        std::filesystem::path packagedAssets = {};
        std::vector<std::filesystem::path> moreManifests = {};
        std::vector<std::filesystem::path> moreAnswerGroups = {};
    };

    /// One text per problem, in table order; empty when the content is sound.
    static std::vector<std::string> Check(const Options& options);
};
