/*
 * Checks lookups in the string table that MakeConstMap builds, partly while compiling and partly
 * at run time. A three-entry table covers exact matching and a 32-entry table covers capacity.
 * Both are constexpr, so a table that cannot be built stops the build rather than failing a test.
 */
#include "stlutils/ConstMap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using Orvane::stlutils::MakeConstMap;

namespace
{
constexpr auto kSmall = MakeConstMap({{"one", "1"}, {"two", "2"}, {"", "empty"}});

// The largest table the map accepts must still find a placement.
constexpr auto kLargest = MakeConstMap({
    {"k00", "v00"}, {"k01", "v01"}, {"k02", "v02"}, {"k03", "v03"}, {"k04", "v04"}, {"k05", "v05"},
    {"k06", "v06"}, {"k07", "v07"}, {"k08", "v08"}, {"k09", "v09"}, {"k10", "v10"}, {"k11", "v11"},
    {"k12", "v12"}, {"k13", "v13"}, {"k14", "v14"}, {"k15", "v15"}, {"k16", "v16"}, {"k17", "v17"},
    {"k18", "v18"}, {"k19", "v19"}, {"k20", "v20"}, {"k21", "v21"}, {"k22", "v22"}, {"k23", "v23"},
    {"k24", "v24"}, {"k25", "v25"}, {"k26", "v26"}, {"k27", "v27"}, {"k28", "v28"}, {"k29", "v29"},
    {"k30", "v30"}, {"k31", "v31"},
});

static_assert(kSmall.find("two")->second == "2");
static_assert(!kSmall.contains("three"));
} // namespace

TEST(ConstMap, FindsExactKeysOnly)
{
    const struct
    {
        // Held as std::string so that a key can carry a zero byte: the last case is four
        // characters long and must not match the three-character "one".
        std::string key;
        const char* value; // nullptr: not found
    } cases[] = {
        {"one", "1"},      {"two", "2"},      {"", "empty"},   {"One", nullptr},
        {"one ", nullptr}, {" one", nullptr}, {"on", nullptr}, {std::string("one\0", 4), nullptr},
    };
    for (const auto& c : cases)
    {
        const auto it = kSmall.find(c.key);
        if (c.value == nullptr)
        {
            EXPECT_EQ(it, kSmall.end()) << "'" << c.key << "'";
            continue;
        }
        {
            // Fatal on a miss, because the lines below dereference the iterator.
            ASSERT_NE(it, kSmall.end()) << "'" << c.key << "'";
            EXPECT_EQ(it->first, c.key);
            EXPECT_EQ(it->second, c.value);
        }
    }
}

TEST(ConstMap, EveryEntryOfAFullTableIsFound)
{
    EXPECT_EQ(kLargest.size(), 32u);
    std::vector<std::string_view> keys;
    for (const auto& entry : kLargest)
    {
        keys.push_back(entry.first);
        const auto it = kLargest.find(std::string(entry.first));
        ASSERT_NE(it, kLargest.end()) << entry.first;
        // entry is a reference into the table, so this shows that find returns that very slot and
        // not just an equal key.
        EXPECT_EQ(it, &entry);
    }
    // Iteration keeps the order in which the entries were listed.
    EXPECT_EQ(keys.front(), "k00");
    EXPECT_EQ(keys.back(), "k31");
    EXPECT_FALSE(kLargest.contains("k32"));
}
