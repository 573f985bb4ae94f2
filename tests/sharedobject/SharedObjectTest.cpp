/*
 * Exercises Orvane::SharedObject with small bundles and a plain library built for the tests. An
 * object is loaded once as bundle or library, then asked for functions by name, with a flag that
 * says whether the bundle's entry function is to be called first. The tests check the returned
 * pointer, the handle, the stored error text and what was printed. Printed text is caught by
 * StdoutCapture at the level of the output file, because the messages do not pass through the
 * buffer of std::cout.
 */
#include "sharedobject.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace
{
using IntFunction = int (*)();

std::string BundlePath(const std::string& name)
{
    return std::string(TEST_BUNDLES_DIR) + "/" + name + ".vst3";
}

// The function must take nothing and return int, as the cast can't check this. Callers rule out a
// null pointer first.
int Call(void* function)
{
    return reinterpret_cast<IntFunction>(function)();
}

TEST(SharedObjectTest, NewObjectHoldsNothing)
{
    Orvane::SharedObject object;
    EXPECT_EQ(object.GetHandle(), nullptr);
    // An object counts as a bundle until a load says otherwise.
    EXPECT_TRUE(object.IsBundle());
    EXPECT_TRUE(object.GetError().empty());
    StdoutCapture capture;
    EXPECT_EQ(object.GetFunctionImpl("TestValue", true), nullptr);
    EXPECT_EQ(capture.Stop(), "");
}

// Error text is kept for failed library loads but stays empty for failed bundle loads, so an empty
// GetError does not mean success. The bundle flag follows the requested kind even if the load
// fails.
TEST(SharedObjectTest, LoadFailures)
{
    struct Case
    {
        const char* name;
        std::string path;
        bool bundle;
        bool errorText;
    };
    for (const Case& c : {Case{"missing library", "/nonexistent/libnothing.so", false, true},
                          Case{"empty library path", "", false, true},
                          Case{"missing bundle", BundlePath("Nothing"), true, false},
                          Case{"empty bundle path", "", true, false},
                          Case{"plain library as bundle", TEST_PLAIN_LIBRARY, true, false},
                          Case{"bundle folder as library", BundlePath("AcceptingBundle"), false, true}})
    {
        SCOPED_TRACE(c.name);
        Orvane::SharedObject object;
        EXPECT_FALSE(object.LoadLib(c.path.c_str(), c.bundle));
        EXPECT_EQ(object.GetHandle(), nullptr);
        EXPECT_EQ(object.IsBundle(), c.bundle);
        EXPECT_EQ(object.GetError().empty(), !c.errorText) << object.GetError();
    }
}

// A missing entry function is reported but does not stop the lookup. An entry that refuses does:
// the result is null and the handle is released. Without callEntry the entry plays no part, so
// even RefusingBundle delivers its function.
TEST(SharedObjectTest, BundleLookups)
{
    struct Case
    {
        const char* bundle;
        const char* symbol;
        bool callEntry;
        bool found;
        const char* printed;
        bool stillHeld;
    };
    for (const Case& c : {
             Case{"AcceptingBundle", "TestValue", true, true, "", true},
             Case{"AcceptingBundle", "TestValue", false, true, "", true},
             Case{"AcceptingBundle", "Missing", true, false, "Function not found Missing\n", true},
             Case{"EntrylessBundle", "TestValue", true, true, "Bundle Entry not found\n", true},
             Case{"EntrylessBundle", "TestValue", false, true, "", true},
             Case{"EntrylessBundle", "Missing", true, false, "Bundle Entry not found\nFunction not found Missing\n",
                  true},
             Case{"RefusingBundle", "TestValue", true, false, "FAILED what happened here ??? \n", false},
             Case{"RefusingBundle", "TestValue", false, true, "", true},
         })
    {
        SCOPED_TRACE(std::string(c.bundle) + " " + c.symbol + (c.callEntry ? " with entry" : ""));
        Orvane::SharedObject object;
        ASSERT_TRUE(object.LoadLib(BundlePath(c.bundle).c_str(), true));

        StdoutCapture capture;
        void* function = object.GetFunctionImpl(c.symbol, c.callEntry);
        // Capturing ends before the first check, so that messages from failed expectations still
        // reach the real output.
        EXPECT_EQ(capture.Stop(), c.printed);
        EXPECT_EQ(function != nullptr, c.found);
        if (function != nullptr)
        {
            EXPECT_EQ(Call(function), 42);
        }
        EXPECT_EQ(object.GetHandle() != nullptr, c.stillHeld);
        EXPECT_TRUE(object.GetError().empty());
    }
}

TEST(SharedObjectTest, EntryRunsOnEveryLookupThatAsks)
{
    Orvane::SharedObject object;
    ASSERT_TRUE(object.LoadLib(BundlePath("AcceptingBundle").c_str(), true));
    void* entryCalls = object.GetFunctionImpl("EntryCalls", false);
    ASSERT_NE(entryCalls, nullptr);
    // The counter lives in the bundle and may not start at zero, so the test compares the
    // difference: two lookups ask for the entry, the third does not.
    const int before = Call(entryCalls);

    object.GetFunctionImpl("TestValue", true);
    object.GetFunctionImpl("TestValue", true);
    object.GetFunctionImpl("TestValue", false);
    EXPECT_EQ(Call(entryCalls) - before, 2);
}

TEST(SharedObjectTest, RefusedBundleStaysReleased)
{
    Orvane::SharedObject object;
    ASSERT_TRUE(object.LoadLib(BundlePath("RefusingBundle").c_str(), true));
    StdoutCapture capture;
    EXPECT_EQ(object.GetFunctionImpl("TestValue", true), nullptr);
    EXPECT_EQ(object.GetFunctionImpl("TestValue", true), nullptr);
    EXPECT_EQ(object.GetFunctionImpl("TestValue", false), nullptr);
    // Three lookups print one message: after the first refusal the object holds nothing, and the
    // later calls return null silently.
    EXPECT_EQ(capture.Stop(), "FAILED what happened here ??? \n");
    EXPECT_EQ(object.GetHandle(), nullptr);
}

TEST(SharedObjectTest, BundlePathMayEndWithSeparator)
{
    Orvane::SharedObject object;
    ASSERT_TRUE(object.LoadLib((BundlePath("AcceptingBundle") + "/").c_str(), true));
    EXPECT_NE(object.GetFunctionImpl("TestValue", false), nullptr);
}

// For a plain library the entry flag has no effect, and a missing symbol is noted in GetError
// instead of being printed.
TEST(SharedObjectTest, PlainLibraryLookups)
{
    Orvane::SharedObject object;
    ASSERT_TRUE(object.LoadLib(TEST_PLAIN_LIBRARY, false));
    EXPECT_FALSE(object.IsBundle());

    StdoutCapture capture;
    void* function = object.GetFunctionImpl("TestValue", true);
    void* missing = object.GetFunctionImpl("Missing", true);
    EXPECT_EQ(capture.Stop(), "");

    ASSERT_NE(function, nullptr);
    EXPECT_EQ(Call(function), 42);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(object.GetError().find("Missing"), std::string::npos) << object.GetError();
}

TEST(SharedObjectTest, MessagesBypassRedirectedStream)
{
    std::ostringstream redirected;
    std::streambuf* saved = std::cout.rdbuf(redirected.rdbuf());
    Orvane::SharedObject object;
    StdoutCapture capture;
    // A plain condition instead of ASSERT_TRUE, which would return at once and leave std::cout
    // pointing at the destroyed local buffer.
    if (object.LoadLib(BundlePath("EntrylessBundle").c_str(), true))
        object.GetFunctionImpl("TestValue", true);
    const std::string printed = capture.Stop();
    std::cout.rdbuf(saved);

    EXPECT_EQ(printed, "Bundle Entry not found\n");
    EXPECT_EQ(redirected.str(), "");
}
}
