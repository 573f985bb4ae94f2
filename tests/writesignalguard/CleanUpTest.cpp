/*
 * Checks what CWriteSignalGuard does to a half-written file when SIGTERM ends the process. For
 * each case a child process registers the file, changes what lies at its name and raises the
 * signal; the parent then looks at how the child ended, which names are left and what the file
 * holds. Afterwards the folder is put back for the next case.
 */
#include "FileSystemFixtures.h"
#include "ForkedChild.h"
#include "ScratchFolder.h"
#include "process/WriteSignalGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Orvane::Platform::CWriteSignalGuard;
using namespace FileSystemFixtures;

// Picks the guard call: kRemove registers folder and name alone, the other two also hand over the
// open descriptor and differ only in the flag for emptying the file.
enum class ERegistration
{
    kRemove,         // our own random name
    kCleanUp,        // the replace way's hidden file
    kEmptyAndCleanUp // a file written in place
};

// What is at the registered name when the signal comes.
enum class EAtName
{
    kOurFile,
    kNothing,
    kAnotherFile,
    kLinkToOurFile
};

// The registered file is "sample.wav", reached also through a second hard
// link, "kept.wav", that shows what became of it.
class CleanUpTest : public ::testing::Test
{
protected:
    CleanUpTest()
    {
        WriteBytes(mScratch.Path() / "sample.wav", "half a sample");
        fs::create_hard_link(mScratch.Path() / "sample.wav", mScratch.Path() / "kept.wav");
        mFolder = ::open(mScratch.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        mFile = ::openat(mFolder, "sample.wav", O_RDWR | O_CLOEXEC);
    }
    ~CleanUpTest() override
    {
        ::close(mFile);
        ::close(mFolder);
    }

    void PutAtName(EAtName atName) const
    {
        const fs::path name = mScratch.Path() / "sample.wav";
        // Only the name goes; kept.wav still holds the inode that mFile has open.
        if (atName != EAtName::kOurFile)
            fs::remove(name);
        if (atName == EAtName::kAnotherFile)
        {
            WriteBytes(mScratch.Path() / "other", "someone else's");
            fs::rename(mScratch.Path() / "other", name);
        }
        else if (atName == EAtName::kLinkToOurFile)
        {
            fs::create_symlink("kept.wav", name);
        }
    }

    CScratchFolder mScratch{"signalguard"};
    int mFolder = -1;
    int mFile = -1;
};

TEST_F(CleanUpTest, AnEndingSignalTouchesOnlyWhatIsStillOurs)
{
    struct Case
    {
        const char* name;
        ERegistration registration;
        EAtName atName;
        bool nameKept;
        std::string ourFileAfter;
    };
    // Another entry at the name is kept, except for kRemove, which goes by name alone. In place
    // with another file there: sample.wav survives with its "someone else's" bytes, while
    // kept.wav, which is our file, ends up empty.
    const std::vector<Case> cases = {
        {"in place", ERegistration::kEmptyAndCleanUp, EAtName::kOurFile, false, ""},
        {"in place, another file at the name", ERegistration::kEmptyAndCleanUp, EAtName::kAnotherFile, true, ""},
        {"in place, a link to our file at the name", ERegistration::kEmptyAndCleanUp, EAtName::kLinkToOurFile, true,
         ""},
        {"hidden file", ERegistration::kCleanUp, EAtName::kOurFile, false, "half a sample"},
        {"hidden file, not linked yet", ERegistration::kCleanUp, EAtName::kNothing, false, "half a sample"},
        {"hidden file, another file at the name", ERegistration::kCleanUp, EAtName::kAnotherFile, true,
         "half a sample"},
        {"own name, another file at it", ERegistration::kRemove, EAtName::kAnotherFile, false, "half a sample"},
    };
    const fs::path name = mScratch.Path() / "sample.wav";
    const std::set<std::string> withName = {"kept.wav", "sample.wav"};
    const std::set<std::string> withoutName = {"kept.wav"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int status = RunInChild([&] {
            CWriteSignalGuard guard;
            if (c.registration == ERegistration::kRemove)
                guard.RemoveOnSignal(mFolder, "sample.wav");
            else
                guard.CleanUpOnSignal(mFolder, "sample.wav", mFile,
                                      c.registration == ERegistration::kEmptyAndCleanUp);
            PutAtName(c.atName);
            ::raise(SIGTERM);
        });
        // The guard must still let SIGTERM end the process; a normal exit would fail here.
        EXPECT_TRUE(EndedBy(status, SIGTERM)) << status;
        EXPECT_EQ(Names(mScratch.Path()), c.nameKept ? withName : withoutName);
        EXPECT_EQ(ReadBytes(mScratch.Path() / "kept.wav"), c.ourFileAfter);
        if (c.nameKept && c.atName == EAtName::kAnotherFile)
        {
            EXPECT_EQ(ReadBytes(name), "someone else's");
        }
        if (c.nameKept && c.atName == EAtName::kLinkToOurFile)
        {
            EXPECT_TRUE(fs::is_symlink(name));
        }

        // Does nothing if the name is already gone, and takes away a link, not its target.
        fs::remove(name);
        // Rewrites the same inode rather than making a new file, so mFile still refers to our file
        // in the next case.
        WriteBytes(mScratch.Path() / "kept.wav", "half a sample");
        fs::create_hard_link(mScratch.Path() / "kept.wav", name);
    }
}
}
