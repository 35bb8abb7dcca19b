#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Random.h"

/// Draws the rows of a table without repeats: every row is tried once, in a shuffled order, before
/// any comes again (a pass), and the rows drawn last in one pass are held back at the start of the
/// next one, so a new pass never opens with what was just played.
///
/// The bag is kept in the saved game as a short text (Save, Parse) so that a restart carries on
/// with the same pass. It remembers the table it was filled from (its row count and a stamp of its
/// row keys): a different table, such as a larger one from a content bundle, starts a new pass over
/// the new rows, still holding back the last rows played (they are remembered by key).
class ShuffleBag {
public:
    /// How many of the last rows drawn are held back at the start of a pass.
    static constexpr std::size_t RECENT_KEPT = 5;

    /// A bag read back from Save(); unreadable text gives an empty bag (a new pass on first draw).
    static ShuffleBag Parse(std::string_view saved);
    /// A compact text without locale: version, row count, table stamp, rows drawn in the pass so
    /// far, the pass's rows still to come and the keys of the last rows drawn.
    std::string Save() const;

    /// The next row index of the table whose row keys are `keys` (in table order), or none when a
    /// whole pass gives no row that `accept` takes. Rows `accept` refuses are dropped for the rest
    /// of the pass (tried again in the next one).
    std::optional<std::size_t> Draw(const std::vector<std::string_view>& keys, engine::Random& random,
                                     const std::function<bool(std::size_t)>& accept);

    /// Rows of the current pass still to come, in draw order.
    const std::vector<std::uint32_t>& Remaining() const { return remaining_; }
    /// Keys of the last rows drawn (up to twice RECENT_KEPT), the latest last.
    const std::vector<std::string>& Recent() const { return recent_; }

    /// What identifies a table: a hash of its row keys in order.
    static std::uint32_t Stamp(const std::vector<std::string_view>& keys);

private:
    void Refill(std::size_t count, engine::Random& random);
    /// Whether `key` is one of the last rows of the previous pass while this pass is young.
    bool IsHeldBack(std::string_view key) const;
    void Remember(std::string_view key);

    std::uint32_t count_ = 0;
    std::uint32_t stamp_ = 0;
    /// Rows drawn in the current pass, counted up to RECENT_KEPT.
    std::uint32_t passDraws_ = 0;
    std::vector<std::uint32_t> remaining_;
    std::vector<std::string> recent_;
};
