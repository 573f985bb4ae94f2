/*
 * Checks the Orvane path helpers and GetLocation against tables of input and expected text. The
 * tests that look up folders under the home folder first create a ScopedHome, because those
 * results follow the process-wide "HOME". Its destructor puts the variable back even when an
 * ASSERT ends the test early.
 */
#include "location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Sets or removes "HOME" for one test and puts the old value back.
class ScopedHome
{
public:
    explicit ScopedHome(const char* value)
    {
        // The value is copied at once, because a later setenv or unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv("HOME"))
            mSaved = old;
        if (value != nullptr)
            setenv("HOME", value, 1);
        else
            unsetenv("HOME");
    }
    ~ScopedHome()
    {
        if (mSaved)
            setenv("HOME", mSaved->c_str(), 1);
        else
            unsetenv("HOME");
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    // Empty means "HOME" was not set, which differs from being set to an empty text; the
    // destructor then removes it again.
    std::optional<std::string> mSaved;
};

struct PathCase
{
    const char* path;
    const char* expected;
};

TEST(PathHelpersTest, GetFolder)
{
    // Slashes and backslashes at the end are dropped before the last part is cut, so "/a/b/\/"
    // gives "/a". Inside a path a backslash does not divide, and a single slash is cut with the
    // last part, so "a//b" gives "a/".
    for (const PathCase& c : {PathCase{"/a/b/c.txt", "/a/b"}, PathCase{"/a/b/", "/a"}, PathCase{"/a/b//", "/a"},
                              PathCase{"/a/b\\", "/a"}, PathCase{"/a/b/\\/", "/a"}, PathCase{"/a", ""},
                              PathCase{"file.txt", ""}, PathCase{"/", ""}, PathCase{"", ""},
                              PathCase{"dir\\sub\\file", ""}, PathCase{"a//b", "a/"}})
    {
        EXPECT_EQ(Orvane::GetFolder(c.path), c.expected) << c.path;
    }
}

TEST(PathHelpersTest, RemovePath)
{
    for (const PathCase& c : {PathCase{"/a/b/c.txt", "c.txt"}, PathCase{"c.txt", "c.txt"}, PathCase{"/a/b/", ""},
                              PathCase{"", ""}})
    {
        EXPECT_EQ(Orvane::RemovePath(c.path), c.expected) << c.path;
    }
}

TEST(PathHelpersTest, RemoveExt)
{
    // A dot counts only after the last slash, but there even as the first character: ".profile"
    // becomes empty, while "/a.b/c" stays whole.
    for (const PathCase& c : {PathCase{"/a/b/c.tar.gz", "/a/b/c.tar"}, PathCase{"/a.b/c", "/a.b/c"},
                              PathCase{"/a/b/c", "/a/b/c"}, PathCase{"", ""}, PathCase{".profile", ""},
                              PathCase{"dir/.hidden", "dir/"}, PathCase{"tool", "tool"}})
    {
        EXPECT_EQ(Orvane::RemoveExt(c.path), c.expected) << c.path;
    }
}

TEST(LocationTest, TableWithHomeSet)
{
    const ScopedHome home("/Users/x");
    struct Case
    {
        int32_t location;
        const char* expected;
    };
    for (const Case& c : {Case{0, "/Library/"}, Case{1, ""}, Case{2, ""}, Case{3, "/Users/x/Desktop/"},
                          Case{4, "/Users/x/Downloads/"}, Case{5, "/Users/x/"}, Case{6, "/"},
                          Case{7, "/Users/x/Documents/"}})
    {
        // Locations 1 and 2 succeed with an empty result, so the old text shows that out is really
        // overwritten.
        std::string out = "previous";
        EXPECT_TRUE(Orvane::GetLocation(static_cast<Orvane::Location>(c.location), out)) << c.location;
        EXPECT_EQ(out, c.expected) << c.location;
    }
}

TEST(LocationTest, HomeIsJoinedAsItStands)
{
    const ScopedHome home("/Users/x/");
    std::string out;
    ASSERT_TRUE(Orvane::GetLocation(Orvane::Desktop, out));
    EXPECT_EQ(out, "/Users/x//Desktop/");
}

TEST(LocationTest, MissingHomeKeepsTilde)
{
    const ScopedHome home(nullptr);
    std::string out;
    ASSERT_TRUE(Orvane::GetLocation(Orvane::Desktop, out));
    EXPECT_EQ(out, "~/Desktop/");
    ASSERT_TRUE(Orvane::GetLocation(Orvane::UserHome, out));
    EXPECT_EQ(out, "~/");
}

TEST(LocationTest, OutOfRangeLeavesOutUntouched)
{
    // 8 is one past the last location in the table above.
    for (int32_t value : {8, -1, 1000})
    {
        std::string out = "unchanged";
        EXPECT_FALSE(Orvane::GetLocation(static_cast<Orvane::Location>(value), out)) << value;
        EXPECT_EQ(out, "unchanged") << value;
    }
}
}
