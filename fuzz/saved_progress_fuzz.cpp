// The saved game's shuffle bags and the progress codes players type come from outside the code
// that reads them: whatever they hold, reading never fails, a bag read back writes the same text
// again and draws only rows of the table, and a code that is taken carries values that make the
// same code again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ProgressCode.h"
#include "game/core/ShuffleBag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        ShuffleBag bag = ShuffleBag::Parse(text);
        const std::string saved = bag.Save();
        if (ShuffleBag::Parse(saved).Save() != saved) __builtin_trap();
        const std::vector<std::string_view> keys = {"a", "b", "c", "d", "e", "f", "g"};
        engine::Random random(data[0]);
        for (int i = 0; i < 20; ++i) {
            const auto index = bag.Draw(keys, random, [](std::size_t row) { return row != 3; });
            if (!index || *index >= keys.size() || *index == 3) __builtin_trap();
        }
    } else {
        const auto read = ProgressCode::Decode(text);
        if (read.problem && !read.values.empty()) __builtin_trap();
        if (!read.problem) {
            const auto again = ProgressCode::Decode(ProgressCode::Encode(read.values));
            if (again.problem || again.values != read.values) __builtin_trap();
        }
    }
    return 0;
}
