#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/rewards/RandomWeight.h"

/// A weighted draw whose value is shown in labels (the amount won), in a numeric pattern.
class RandomValueText : public RandomWeight {
public:
    std::vector<engine::Handle<engine::Text>> texts;
    /// Zeros give the least number of digits ("00": 5 is "05", 150 is "150"); zeros after a
    /// point give decimals ("0.0"). Any other pattern shows the value in its plain form.
    std::string format = "00";

    float Value() const { return value_; }
    void RandomText() { (void)Random(); }

    /// `value` written in `pattern`, the same in every locale.
    static std::string Format(float value, const std::string& pattern);

protected:
    void OnDrawn(const WeightRandomNumber& chosen) override;

private:
    float value_ = 0.0f;
};
