/*
 * Checks that numbers turn into plain decimal text, with the shortest digits, no exponent and a
 * point whatever the locale, and that NaN reads as 0.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "engine/util/NumberText.h"

namespace {

TEST(NumberTextTest, ShortestDecimalFormWithoutExponentInAnyLocale) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {100000.0f, "100000"}, {1e7f, "10000000"}, {2.5f, "2.5"},  {-1.0f, "-1"},     {0.1f, "0.1"},
        {0.0f, "0"},           {120.0f, "120"},    {1e-5f, "0.00001"}, {123456.5f, "123456.5"},
    };
    // A locale with a decimal comma, where it exists here, changes nothing.
    const bool commaLocale = std::setlocale(LC_ALL, "es_ES.UTF-8") != nullptr;
    for (const Case& c : cases) EXPECT_EQ(engine::DecimalText(c.value), c.text) << c.value;
    EXPECT_EQ(engine::DecimalText(1e21), "1000000000000000000000");
    EXPECT_EQ(engine::DecimalText(std::numeric_limits<float>::quiet_NaN()), "0");
    // Written out, the largest finite float, about 3.4e38, has 39 digits, the length expected here
    // for infinity.
    const std::string huge = engine::DecimalText(std::numeric_limits<float>::infinity());
    EXPECT_EQ(huge.find('e'), std::string::npos);
    EXPECT_EQ(huge.size(), 39u);
    // setlocale acts on the whole process, so the C locale is put back for later tests.
    if (commaLocale) std::setlocale(LC_ALL, "C");
}

}  // namespace
