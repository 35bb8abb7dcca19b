/*
 * Checks the in-memory side of the preference store: typed reads and writes, and how the writes of
 * a frame are gathered into one change set and handed to Commit. A derived recorder takes the
 * place of a persisting store, so the tests see what would go to disk and when. Changes are
 * visible to reads at once but are sent only by EndFrame or Save, and Save also waits for the
 * commits. The last test folds change sets together and compares the outcome with applying them in
 * turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

using engine::PreferenceStore;
using ChangeSet = PreferenceStore::ChangeSet;
using Changes = std::map<std::string, std::optional<PreferenceStore::Value>>;

/// Keeps every change set it is handed, as a persisting store would receive them.
class RecordingStore final : public PreferenceStore {
public:
    // A frame without changes must add no entry, so the size also counts the frames that changed
    // something.
    std::vector<ChangeSet> commits;
    int waits = 0;

protected:
    void Commit(ChangeSet changes) override { commits.push_back(std::move(changes)); }
    void WaitForCommits() override { ++waits; }
};

TEST(PreferenceStoreTest, ReadsGiveTheStoredValueOnlyForItsOwnType) {
    RecordingStore store;
    store.SetInt("coins", 42);
    store.SetFloat("volume", 0.25f);
    store.SetString("language", "Es");

    EXPECT_EQ(store.GetInt("coins", -1), 42);
    EXPECT_EQ(store.GetFloat("volume", -1.0f), 0.25f);
    EXPECT_EQ(store.GetString("language", "none"), "Es");

    // Every other type, and a missing key, reads as the default given.
    EXPECT_EQ(store.GetFloat("coins", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetString("volume", "none"), "none");
    EXPECT_EQ(store.GetInt("language", -1), -1);
    EXPECT_EQ(store.GetFloat("language", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_TRUE(store.HasKey("coins"));

    // Writing another type replaces the value and its type.
    store.SetString("coins", "many");
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_EQ(store.GetString("coins"), "many");
}

TEST(PreferenceStoreTest, AFramesChangesArriveTogetherAndUnchangedFramesSendNothing) {
    RecordingStore store;
    store.SetInt("coins", 10);
    store.SetInt("Packageable star", 1);
    store.SetInt("coins", 5);  // the last write of the frame wins
    store.EndFrame();
    ASSERT_EQ(store.commits.size(), 1u);
    // One entry for each key: the 10 written first never leaves the frame. The values are
    // variants, so the comparison covers their type too.
    EXPECT_EQ(store.commits[0].changes, (Changes{{"Packageable star", 1}, {"coins", 5}}));
    EXPECT_FALSE(store.commits[0].deleteAll);

    store.EndFrame();
    store.SetInt("coins", 5);
    store.SetInt("Packageable star", 1);
    // Deleting a key the store does not hold is no change either.
    store.DeleteKey("never stored");
    store.EndFrame();
    EXPECT_EQ(store.commits.size(), 1u) << "writing the stored values again is no change";

    store.SetFloat("coins", 5.0f);  // same number, other type: a change
    store.EndFrame();
    ASSERT_EQ(store.commits.size(), 2u);
    EXPECT_EQ(store.commits[1].changes, (Changes{{"coins", 5.0f}}));
}

TEST(PreferenceStoreTest, DeleteKeyIsSentAsARemovalAndForgottenAtOnce) {
    RecordingStore store;
    store.SetString("AL", "3");
    store.EndFrame();

    store.DeleteKey("AL");
    // Reads see the deletion before the frame ends; only sending it waits for EndFrame.
    EXPECT_FALSE(store.HasKey("AL"));
    EXPECT_EQ(store.GetString("AL", "gone"), "gone");
    store.EndFrame();
    ASSERT_EQ(store.commits.size(), 2u);
    // An empty optional marks a removal, which sets it apart from a key that did not change and is
    // simply absent.
    EXPECT_EQ(store.commits[1].changes, (Changes{{"AL", std::nullopt}}));

    store.SetString("AL", "3");  // the old value again is a change now the key is gone
    store.EndFrame();
    ASSERT_EQ(store.commits.size(), 3u);
    EXPECT_EQ(store.commits[2].changes, (Changes{{"AL", "3"}}));
}

TEST(PreferenceStoreTest, DeleteAllDropsEarlierChangesOfTheFrameAndKeepsLaterOnes) {
    RecordingStore store;
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.EndFrame();

    store.SetInt("c", 3);  // dropped by the DeleteAll below
    store.DeleteAll();
    // The same value "a" had before the delete-all, yet it must be sent again: after the wipe the
    // old value no longer counts as stored.
    store.SetInt("a", 1);
    EXPECT_EQ(store.Size(), 1u);
    EXPECT_FALSE(store.HasKey("b"));
    store.EndFrame();
    ASSERT_EQ(store.commits.size(), 2u);
    EXPECT_TRUE(store.commits[1].deleteAll);
    EXPECT_EQ(store.commits[1].changes, (Changes{{"a", 1}}));

    store.EndFrame();
    EXPECT_EQ(store.commits.size(), 2u) << "the delete-all belongs to one frame only";

    store.DeleteAll();  // on an almost empty store it is still sent: the disk may hold more
    store.EndFrame();
    ASSERT_EQ(store.commits.size(), 3u);
    EXPECT_TRUE(store.commits[2].deleteAll);
    EXPECT_TRUE(store.commits[2].changes.empty());
}

TEST(PreferenceStoreTest, SaveCommitsTheFrameInProgressAndWaits) {
    RecordingStore store;
    store.Save();
    EXPECT_TRUE(store.commits.empty());
    EXPECT_EQ(store.waits, 1) << "a save waits even when this frame changed nothing";

    store.SetInt("coins", 1);
    store.Save();
    ASSERT_EQ(store.commits.size(), 1u);
    EXPECT_EQ(store.waits, 2);
    // Save has already closed the frame, so an EndFrame right after it has nothing left to send.
    store.EndFrame();
    EXPECT_EQ(store.commits.size(), 1u);
}

/// Folding frames must give what writing them one after the other gives.
TEST(PreferenceStoreTest, AppendedChangeSetsEqualTheFramesInOrder) {
    // One fold: appending the later set to the earlier one must give the expected set. In each set
    // the delete-all flag comes first, then the changes.
    struct Case {
        const char* name;
        ChangeSet earlier;
        ChangeSet later;
        ChangeSet expected;
    };
    // For a key in both sets the later entry wins: {a: 1, b: 2} with {a: 3} gives {a: 3, b: 2}. A
    // removal after a value stays a removal instead of cancelling out, because an older value may
    // already be on disk. A later delete-all discards the earlier changes, while an earlier one
    // keeps its flag and the later changes join it.
    const Case cases[] = {
        {"later value wins", {false, {{"a", 1}, {"b", 2}}}, {false, {{"a", 3}}}, {false, {{"a", 3}, {"b", 2}}}},
        {"removal then value", {false, {{"a", std::nullopt}}}, {false, {{"a", "x"}}}, {false, {{"a", "x"}}}},
        {"value then removal", {false, {{"a", 1}}}, {false, {{"a", std::nullopt}}}, {false, {{"a", std::nullopt}}}},
        {"later delete-all drops earlier", {false, {{"a", 1}}}, {true, {{"b", 2}}}, {true, {{"b", 2}}}},
        {"earlier delete-all stays", {true, {{"a", 1}}}, {false, {{"b", 2}}}, {true, {{"a", 1}, {"b", 2}}}},
        {"into nothing", {}, {false, {{"a", 1.5f}}}, {false, {{"a", 1.5f}}}},
        {"nothing into", {true, {}}, {}, {true, {}}},
    };
    for (const Case& c : cases) {
        // Append changes the set it is called on, and the cases are const, so the fold works on a
        // copy.
        ChangeSet folded = c.earlier;
        folded.Append(c.later);
        EXPECT_EQ(folded.deleteAll, c.expected.deleteAll) << c.name;
        EXPECT_EQ(folded.changes, c.expected.changes) << c.name;
    }
}

}  // namespace
