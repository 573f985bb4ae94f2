/*
 * Tests the Orvane::Resources singleton against the real file system and checks the log lines it
 * writes. The fixture gives each test a fresh logger, a fresh resource object and an empty working
 * directory, and turns the captured text into records. The folder list is filled by the first
 * lookup, not by the constructor, so many tests make a quiet lookup first and clear the log before
 * the call under test. The final tests cover the static search for shared libraries, which looks
 * in places of its own.
 */
#include "resources.h"

#include "logger/CLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Folder of the test program itself; it is also the first entry of the search list.
const std::string kBinaryDir = TEST_BINARY_DIR;
const std::string kBuildDir = TEST_BUILD_DIR;

// One parsed log entry: the level without its padding, and the message without the fields in front
// of it.
struct Record
{
    std::string level;
    std::string message;
};

// Creates missing parent folders first, since an output stream does not create them and would fail
// silently.
void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// Runs in a fresh temporary working directory with the logger writing every "description" line
// to a captured stream; the resource singleton is new for every test.
class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The redirection comes before the new logger is made, so whatever it prints from the
        // start is captured.
        mSavedCout = std::cout.rdbuf(mCaptured.rdbuf());
        CSingleton<CLog>::kill();
        CLog::Conf& conf = CSingleton<CLog>::getInstance()->getConf();
        conf.mLogInRelease = true;
        conf.mLogOutputColors = false;
        conf.mCategories["description"] = kLogDebug;
        // Drops the object left by an earlier test. The next getInstance builds a new one with an
        // empty folder list, and its constructor already logs, so the logger is set up above.
        CSingleton<Orvane::Resources>::kill();

        mSavedCwd = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "resources_test_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mWorkDir = pattern;
        fs::current_path(mWorkDir);
        // Process id and test name keep probe files apart when several test programs run at once,
        // as some of them lie in shared build folders.
        mUnique = "probe_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    void TearDown() override
    {
        // The process leaves the folder before it is deleted; otherwise its working directory
        // would no longer exist.
        fs::current_path(mSavedCwd);
        std::error_code ignored;
        fs::remove_all(mWorkDir, ignored);
        for (const fs::path& path : mCleanup)
            fs::remove(path, ignored);
        CSingleton<Orvane::Resources>::kill();
        CSingleton<CLog>::kill();
        // std::cout must get its own buffer back before the fixture is destroyed, as mCaptured and
        // its buffer go with it. Both singletons are gone by then, so they can't write to the
        // restored stream.
        std::cout.rdbuf(mSavedCout);
    }

    Orvane::Resources& Instance() { return *CSingleton<Orvane::Resources>::getInstance(); }

    // A file outside the working directory, removed after the test.
    void TouchOutside(const fs::path& path)
    {
        Touch(path);
        mCleanup.push_back(path);
    }

    // Log lines of this test, each message with its continuation lines.
    std::vector<Record> Records()
    {
        std::vector<Record> records;
        std::istringstream text(mCaptured.str());
        std::string line;
        while (std::getline(text, line))
        {
            // A new entry starts with "| " and has a field beginning with T; other lines are
            // treated as continuations of the entry before.
            if (line.starts_with("| ") && line.find(" | T") != std::string::npos)
            {
                std::vector<std::string> fields;
                std::size_t start = 0;
                // Splits off four fields and leaves the rest whole, so a message may itself
                // contain " | ". A line shaped like "| a | T1 | c | info    | text" gives "info
                // " as fields[3] and "text" as message.
                for (int field = 0; field < 4; ++field)
                {
                    const std::size_t end = line.find(" | ", start);
                    fields.push_back(line.substr(start, end - start));
                    start = end + 3;
                }
                std::string level = fields[3];
                // Cuts the padding: "info    " becomes "info". For a field of blanks alone,
                // find_last_not_of returns npos, and npos + 1 is 0, so the whole field is erased.
                level.erase(level.find_last_not_of(' ') + 1);
                records.push_back({level, line.substr(start)});
            }
            else if (!records.empty())
            {
                records.back().message += "\n" + line;
            }
        }
        return records;
    }

    void ClearLog() { mCaptured.str(""); }

    std::ostringstream mCaptured;
    std::streambuf* mSavedCout = nullptr;
    fs::path mSavedCwd;
    fs::path mWorkDir;
    std::string mUnique;
    std::vector<fs::path> mCleanup;
};

TEST_F(ResourcesTest, ConstructorReportsProgramDataAndProduct)
{
    // The constructor runs inside this call, so its three messages are the whole log. The path is
    // logged with a closing slash but returned without one.
    Orvane::Resources& resources = Instance();
    EXPECT_EQ(resources.GetProgramDataPath(), "/Library");
    EXPECT_EQ(resources.GetProductName(), "resources_tests");

    const std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].level, "info");
    EXPECT_EQ(records[0].message, "[CONF] ProgramData Path : /Library/");
    EXPECT_EQ(records[1].level, "notice");
    EXPECT_EQ(records[1].message, "[CONF] GetDyLibFullPath filename:" + kBinaryDir + "/resources_tests");
    EXPECT_EQ(records[2].level, "notice");
    EXPECT_EQ(records[2].message, "[CONF] productname:resources_tests");
}

TEST_F(ResourcesTest, FirstLookupFillsAndAnnouncesTheList)
{
    Orvane::Resources& resources = Instance();
    EXPECT_TRUE(resources.GetResourcesFolderList().empty());
    ClearLog();

    std::string out;
    // The last argument asks for a quiet lookup, yet filling the list is still announced.
    resources.GetAbsolutePath(mUnique, out, false, true);
    const std::vector<std::string>& folders = resources.GetResourcesFolderList();
    ASSERT_EQ(folders.size(), 11u);
    EXPECT_EQ(folders[0], kBinaryDir + "/");
    EXPECT_EQ(folders[1], kBinaryDir + "/resources/");
    EXPECT_EQ(folders[7], "");
    EXPECT_EQ(folders[9], "/Library/Orvane/resources_tests/");

    const std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].level, "notice");
    EXPECT_EQ(records[0].message, "[CONF] Get Current Binary Folder absolute path:" + folders[0]);
    EXPECT_EQ(records[1].message, "[CONF] Get Current Bundle absolute path:" + folders[2]);
    EXPECT_EQ(records[2].message, "[CONF] Get Current Bundle Resources path:" + folders[4]);
    EXPECT_EQ(records[3].message, "[CONF] Get Working copy resources folder:" + folders[6]);
    // Entries 6 and 8 share one message text; entry 7, the empty one between them, is not
    // announced.
    EXPECT_EQ(records[4].message, "[CONF] Get Working copy resources folder:" + folders[8]);
    EXPECT_EQ(records[5].message, "[CONF] Get Program Data Product Absolute path:" + folders[9]);

    // The second lookup finds the list filled, so it must neither append to it nor announce it
    // again.
    ClearLog();
    resources.GetAbsolutePath(mUnique, out, false, true);
    EXPECT_EQ(resources.GetResourcesFolderList().size(), 11u);
    EXPECT_TRUE(Records().empty());
}

// Covers the ways a name can be found. "log.conf" matches through the empty list entry and stays
// relative, while the probe file matches in the program's folder and comes back with its full
// path. "~/x" and "/etc/hosts" are returned unchanged and without a log line. An empty name
// matches the first list folder itself.
TEST_F(ResourcesTest, FoundFiles)
{
    Touch(mWorkDir / "log.conf");
    Touch(mWorkDir / "~" / "x");
    TouchOutside(fs::path(kBinaryDir) / mUnique);

    struct Case
    {
        std::string relative;
        std::string expectedOut;
        std::string loggedPath;
    };
    for (const Case& c : {Case{"log.conf", "log.conf", "log.conf"},
                          Case{"~/x", "~/x", ""},
                          Case{mUnique, kBinaryDir + "/" + mUnique, kBinaryDir + "/" + mUnique},
                          Case{"", kBinaryDir + "/", kBinaryDir + "/"},
                          Case{"/etc/hosts", "/etc/hosts", ""}})
    {
        SCOPED_TRACE(c.relative);
        Orvane::Resources& resources = Instance();
        std::string out;
        // Fills the list ahead of the real call, so that its announcements are not among the
        // records checked below.
        resources.GetAbsolutePath("", out, false, true);
        ClearLog();

        // A value no lookup returns, which shows whether the call wrote to out at all.
        out = "sentinel";
        EXPECT_TRUE(resources.GetAbsolutePath(c.relative, out, true, false));
        EXPECT_EQ(out, c.expectedOut);

        const std::vector<Record> records = Records();
        if (c.loggedPath.empty())
        {
            EXPECT_TRUE(records.empty());
        }
        else
        {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].level, "info");
            EXPECT_EQ(records[0].message, "[CONF] File found on " + c.loggedPath);
        }
    }
}

TEST_F(ResourcesTest, TildeIsNotExpanded)
{
    const std::string home = (mWorkDir / "home").string();
    // The file exists under the folder that HOME will name, so a lookup that expanded the tilde
    // would succeed and fail the test.
    Touch(mWorkDir / "home" / "x");
    const char* savedHome = std::getenv("HOME");
    // Copied because the pointer from getenv may become invalid once setenv changes the variable.
    const std::string saved = savedHome != nullptr ? savedHome : "";
    setenv("HOME", home.c_str(), 1);

    std::string out = "sentinel";
    const bool found = Instance().GetAbsolutePath("~/x", out, false, true);

    if (savedHome != nullptr)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_FALSE(found);
    // A missing path that starts with a tilde clears the output, as a missing absolute path does.
    EXPECT_EQ(out, "");
}

TEST_F(ResourcesTest, MissingAbsolutePath)
{
    for (bool warn : {true, false})
    {
        SCOPED_TRACE(warn);
        ClearLog();
        std::string out = "sentinel";
        EXPECT_FALSE(Instance().GetAbsolutePath("/nonexistent/" + mUnique, out, warn, false));
        EXPECT_EQ(out, "");
        const std::vector<Record> records = Records();
        ASSERT_FALSE(records.empty());
        // In the first round the object is created after the log was cleared, so its constructor
        // messages come first; hence just the last record is compared. The warn argument selects
        // the level, not whether the message appears.
        EXPECT_EQ(records.back().level, warn ? "warning" : "info");
        EXPECT_EQ(records.back().message, "[CONF] File not found: /nonexistent/" + mUnique);
    }
}

TEST_F(ResourcesTest, NotFoundReportsEveryListPath)
{
    for (bool warn : {true, false})
    {
        SCOPED_TRACE(warn);
        Orvane::Resources& resources = Instance();
        std::string out = "sentinel";
        resources.GetAbsolutePath("", out, false, true);
        ClearLog();

        out = "sentinel";
        EXPECT_FALSE(resources.GetAbsolutePath(mUnique, out, warn, false));
        // Unlike a missing absolute path, a name not found through the list leaves the output as
        // it was.
        EXPECT_EQ(out, "sentinel");

        std::string expected = "[CONF] File not found on ";
        // All tried paths go into one message, each followed by a newline. The last newline shows
        // up as a blank line in the log, which Records adds back to the message.
        for (const std::string& folder : resources.GetResourcesFolderList())
            expected += folder + mUnique + "\n";
        const std::vector<Record> records = Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, warn ? "warning" : "info");
        EXPECT_EQ(records[0].message, expected);

        std::istringstream report(records[0].message.substr(std::string("[CONF] File not found on ").size()));
        std::vector<std::string> tested;
        for (std::string line; std::getline(report, line);)
            tested.push_back(line);
        ASSERT_EQ(tested.size(), 11u);
        EXPECT_EQ(tested[0], kBinaryDir + "/" + mUnique);
        // The empty list entry adds nothing, so the bare name is what was tried.
        EXPECT_EQ(tested[7], mUnique);
    }
}

TEST_F(ResourcesTest, QuietLogsNothing)
{
    Touch(mWorkDir / "present");
    Orvane::Resources& resources = Instance();
    std::string out;
    resources.GetAbsolutePath("", out, false, true);
    ClearLog();
    for (const std::string& relative : {std::string("present"), mUnique, std::string("/nonexistent/x")})
        resources.GetAbsolutePath(relative, out, true, true);
    EXPECT_TRUE(Records().empty());
}

TEST_F(ResourcesTest, ConcurrentFirstLookupsFillOnce)
{
    // The new logger does not have the settings made in SetUp, and this test looks at the list
    // alone, not at log records.
    CSingleton<CLog>::kill();
    CSingleton<CLog>::getInstance();
    Orvane::Resources& resources = Instance();
    std::vector<std::thread> threads;
    for (int index = 0; index < 4; ++index)
        threads.emplace_back([&resources, this] {
            std::string out;
            resources.GetAbsolutePath(mUnique, out, false, true);
        });
    // The threads use the fixture and the shared object, so they must end before the test does.
    for (std::thread& thread : threads)
        thread.join();
    // Eleven entries mean a single fill; a second one appending to the same list would leave more.
    EXPECT_EQ(resources.GetResourcesFolderList().size(), 11u);
}

TEST_F(ResourcesTest, SharedLibraryInWorkingDirectory)
{
    Touch(mWorkDir / (mUnique + ".so"));
    // Creates the object now so that its constructor messages are cleared and don't mix with those
    // of the search.
    Instance();
    ClearLog();

    EXPECT_EQ(Orvane::Resources::GetSharedLibPath(mUnique), ".//" + mUnique + ".so");
    const std::vector<Record> records = Records();
    // No lookup has filled the folder list yet. The search reports this twice as an error but
    // still goes on and finds the local file.
    ASSERT_EQ(records.size(), 2u);
    for (const Record& record : records)
    {
        EXPECT_EQ(record.level, "error");
        EXPECT_EQ(record.message, "Resources Folder not yet defined");
    }
}

// Places the library in one candidate folder at a time, then adds a copy in the working directory
// to see which wins. The resulting order is data/Shared, the working directory, the component's
// Shared folder, and last ../../Shared.
TEST_F(ResourcesTest, SharedLibraryCandidatesInOrder)
{
    // The test program lies in <build>/tests/resources, so its component folder is <build>.
    const std::string file = mUnique + ".so";
    struct Case
    {
        const char* name;
        fs::path place;
        std::string expected;
    };
    for (const Case& c : {Case{"beside the data folder", fs::path(kBuildDir) / "data" / "Shared" / file,
                               kBuildDir + "/data/Shared/" + file},
                          Case{"component Shared folder", fs::path(kBuildDir) / "Shared" / file,
                               kBuildDir + "/Shared/" + file},
                          Case{"two up from the working directory", mWorkDir / "Shared" / file,
                               "../../Shared/" + file}})
    {
        SCOPED_TRACE(c.name);
        fs::create_directories(mWorkDir / "a" / "b");
        // Two levels down, "../../Shared" resolves to the Shared folder in mWorkDir, where the
        // third case puts its file.
        fs::current_path(mWorkDir / "a" / "b");
        TouchOutside(c.place);
        EXPECT_EQ(Orvane::Resources::GetSharedLibPath(mUnique), c.expected);
        // A copy in the working directory loses only to the first candidate.
        Touch(mWorkDir / "a" / "b" / file);
        const std::string withLocalCopy = Orvane::Resources::GetSharedLibPath(mUnique);
        EXPECT_EQ(withLocalCopy, c.place.string().starts_with(kBuildDir + "/data/") ? c.expected : ".//" + file);
        fs::remove(mWorkDir / "a" / "b" / file);
        // Both files have to go before the next round, or an earlier candidate would hide the one
        // under test.
        fs::remove(c.place);
        fs::current_path(mWorkDir);
    }
}

// Finding nothing is reported by an exception instead of an empty path, so callers can't mistake
// it for a result.
TEST_F(ResourcesTest, SharedLibraryFoundNowhere)
{
    try
    {
        Orvane::Resources::GetSharedLibPath(mUnique);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "ERROR : unable to find " + mUnique + " folder");
    }
}
}
