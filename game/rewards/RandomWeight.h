#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/rewards/WeightRandomNumber.h"

/// A weighted random draw over its entries, with an optional scripted start: the first draws
/// after install can be fixed (a generous first spin), counted in the saved game.
class RandomWeight : public engine::Component {
public:
    static constexpr const char* NO_NUMBERS_LOG = "RandomWeight sin números para sortear: ";

    /// Values of the first draws after install, in order.
    std::vector<float> firstFalues;
    /// Saved-game key (int) counting the scripted draws used.
    std::string firstValuesIndexPrefsKey = "FVIndex";
    bool initOnActivate = false;
    /// The entries; at least one is needed to draw.
    std::vector<WeightRandomNumber> numbers;

    /// Draws an entry, keeps it as the last one, then fires its onNumberSelected, so a listener
    /// that reads the last draw sees this one; returns its value. With no entries: logs one line
    /// naming this object and returns 0.
    virtual float Random();
    void RandomVoid() { (void)Random(); }

    /// The entry of the last draw, or none before the first.
    const WeightRandomNumber* LastNumberSelected() const;
    bool HasNumbers() const { return !numbers.empty(); }

protected:
    void OnEnable() override;
    /// Runs once the drawn entry is stored, before its listeners are told.
    virtual void OnDrawn(const WeightRandomNumber& chosen) { (void)chosen; }

private:
    std::size_t DrawIndex();

    std::optional<std::size_t> lastNumberSelected_;
};
