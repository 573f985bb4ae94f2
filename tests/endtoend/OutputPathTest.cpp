// What the sample is written over: whatever stands at the output path keeps
// what it is, and every name, owner, permission and mount of it.
#include "FileSystemFixtures.h"
#include "OutputPathFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace EndToEnd;
using namespace FileSystemFixtures;

constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;
constexpr const char* kAccessAcl = "system.posix_acl_access";
// user::rw- user:65534:rw- group::r-- mask::rw- other::---, as the kernel stores it.
const std::string kAcl("\x02\0\0\0"
                       "\x01\0\x06\0\xff\xff\xff\xff"
                       "\x02\0\x06\0\xfe\xff\0\0"
                       "\x04\0\x04\0\xff\xff\xff\xff"
                       "\x10\0\x06\0\xff\xff\xff\xff"
                       "\x20\0\0\0\xff\xff\xff\xff",
                       44);

// A file without an ACL and a failed call both give an empty string. So does an ACL over 256
// bytes, since getxattr fails instead of cutting it.
std::string AclOf(const fs::path& path)
{
    char acl[256];
    const ssize_t size = ::getxattr(path.c_str(), kAccessAcl, acl, sizeof(acl));
    return size < 0 ? std::string() : std::string(acl, static_cast<std::size_t>(size));
}

class WhatStandsAtThePathTest;

// One row of the table. layOut runs in a fresh case folder before the tool does, and check runs
// after it with the path layOut gave.
struct OutputCase
{
    // Becomes part of the test's name, where googletest takes only letters, digits and
    // underscores.
    const char* name;
    // Lays out what stands at the output path and gives that path, or gives
    // CannotLayOut's empty path where this machine cannot lay it out.
    std::function<fs::path(WhatStandsAtThePathTest&)> layOut;
    // Chooses between the DONE and the FAIL line. A false value also demands that the log never
    // says the sample file was opened.
    bool done;
    // A line the run must log; the failures of an open are libsndfile's own.
    std::string logged;
    // What must hold of the output path afterwards.
    std::function<void(WhatStandsAtThePathTest&, const fs::path&)> check;
    // Set where the outcome hangs on permission bits, which root would otherwise pass over; the
    // tool then runs held to them.
    bool heldToPermissions = false;
};

// googletest finds this by argument-dependent lookup and prints the name; without it, a failure
// would show the bytes of the struct.
void PrintTo(const OutputCase& c, std::ostream* out)
{
    *out << c.name;
}

// A node that behaves as /dev/null, at `path`; false where nodes cannot be made.
bool MakeNullNode(const fs::path& path)
{
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

void ExpectNullNode(const fs::path& path)
{
    // The path is not followed, so a link that leads to a null node does not pass for the node
    // itself.
    const struct stat status = StatusOf(path, false);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(status.st_rdev, makedev(1, 3));
}

// "Permission denied" becomes "libsndfile error: System error : Permission denied.", so a reason
// must match the system's error text exactly.
std::string OpenError(const char* reason)
{
    return std::string("libsndfile error: System error : ") + reason + ".";
}

// Owns what a case needs alive until its check is over: a listening socket, a FIFO's reader or a
// mount. The lambdas of Cases fill these members in, and TearDown releases them whether or not the
// test passed.
class WhatStandsAtThePathTest : public OutputPathTest, public ::testing::WithParamInterface<OutputCase>
{
public:
    // Static, because the table is built before a fixture object exists, and a member, so that its
    // lambdas may use the protected members.
    static std::vector<OutputCase> Cases();

protected:
    void TearDown() override
    {
        // The mount goes first, since a file that is a mount point cannot be removed. MNT_DETACH
        // works even while something still has it open.
        if (!mMountedOver.empty())
            ::umount2(mMountedOver.c_str(), MNT_DETACH);
        if (mSocket >= 0)
            ::close(mSocket);
        if (mFifoReader >= 0)
            ::close(mFifoReader);
        OutputPathTest::TearDown();
    }

    // Keeps why the call that just failed did, for the skip.
    fs::path CannotLayOut(const std::string& call)
    {
        // Reads errno, so it must follow the failed call directly. The empty path it returns is
        // what makes the test skip.
        mCannotLayOut = call + ": " + std::strerror(errno);
        return {};
    }

    int mSocket = -1;
    int mFifoReader = -1;
    fs::path mMountedOver;
    std::string mCannotLayOut;
};

// Each row gives the name, the layout, whether the run succeeds, a logged line and the check. In
// NameOf255Bytes, 251 + 4 bytes reach the usual Linux limit for one name, so a temporary name made
// by adding to it would not fit.
std::vector<OutputCase> WhatStandsAtThePathTest::Cases()
{
    using T = WhatStandsAtThePathTest;
    const auto checkSample = [](T&, const fs::path& output) { EXPECT_TRUE(IsWholeSample(output)); };
    const auto checkNullNode = [](T&, const fs::path& output) { ExpectNullNode(output); };

    return {
        {"DeviceNode",
         [](T& t) { return MakeNullNode(t.mCase / "null") ? t.mCase / "null" : t.CannotLayOut("mknod"); }, true,
         "[SampleGenerator] generation done", checkNullNode},
        {"LinkToADeviceNode",
         [](T& t)
         {
             if (!MakeNullNode(t.mCase / "null"))
                 return t.CannotLayOut("mknod");
             // The target is relative and resolves from the link's own folder; the check compares
             // this same text to see that the link was neither replaced nor rewritten.
             fs::create_symlink("null", t.mCase / "out.wav");
             return t.mCase / "out.wav";
         },
         true, "[SampleGenerator] generation done",
         [](T& t, const fs::path& output)
         {
             EXPECT_EQ(fs::read_symlink(output), "null");
             ExpectNullNode(t.mCase / "null");
         }},
        // libsndfile writes no WAV into a pipe; the FIFO's reader must see it
        // refused, not wait for a writer that never comes.
        {"FifoWithReader",
         [](T& t)
         {
             ::mkfifo((t.mCase / "fifo").c_str(), 0600);
             // O_NONBLOCK lets the open return although no writer exists yet. The descriptor stays
             // open through the run, so the tool's open for writing finds a reader and does not
             // block.
             t.mFifoReader = ::open((t.mCase / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             return t.mCase / "fifo";
         },
         false, "libsndfile error: Error : this file format does not support pipe write.",
         [](T&, const fs::path& output) { EXPECT_TRUE(S_ISFIFO(StatusOf(output, false).st_mode)); }},
        {"Socket",
         [](T& t)
         {
             // The server must still be listening when the check connects, so the descriptor is
             // kept until TearDown. Opening a socket's path as a file fails with ENXIO, the reason
             // expected below.
             t.mSocket = ListeningSocket(t.mCase / "socket");
             return t.mCase / "socket";
         },
         false, OpenError("No such device or address"),
         [](T&, const fs::path& output)
         {
             EXPECT_TRUE(S_ISSOCK(StatusOf(output, false).st_mode));
             // Its server still takes clients.
             const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             const sockaddr_un address = UnixAddress(output);
             EXPECT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
             ::close(client);
         }},
        {"NameOf255Bytes", [](T& t) { return t.mCase / (std::string(251, 'n') + ".wav"); }, true,
         "[SampleGenerator] generation done", checkSample},
        {"FileWithASecondHardLink",
         [](T& t)
         {
             t.WriteEarlier(t.mCase / "out.wav");
             fs::create_hard_link(t.mCase / "out.wav", t.mCase / "second.wav");
             return t.mCase / "out.wav";
         },
         true, "[SampleGenerator] generation done",
         [](T& t, const fs::path& output)
         {
             EXPECT_TRUE(IsWholeSample(output));
             // Two links and equal bytes show that the sample went into the same inode. A new file
             // renamed over out.wav would have one link and leave the earlier bytes in second.wav.
             EXPECT_EQ(fs::hard_link_count(output), 2u);
             EXPECT_EQ(ReadBytes(t.mCase / "second.wav"), ReadBytes(output));
         }},
        {"AnotherUsersFile",
         [](T& t)
         {
             t.WriteEarlier(t.mCase / "out.wav");
             // Giving a file away takes privilege, so an ordinary user's run skips this case.
             if (::chown((t.mCase / "out.wav").c_str(), kOtherUser, kOtherGroup) != 0)
                 return t.CannotLayOut("chown");
             ::chmod((t.mCase / "out.wav").c_str(), 0640);
             return t.mCase / "out.wav";
         },
         true, "[SampleGenerator] generation done",
         [](T&, const fs::path& output)
         {
             EXPECT_TRUE(IsWholeSample(output));
             const struct stat status = StatusOf(output);
             EXPECT_EQ(status.st_uid, kOtherUser);
             EXPECT_EQ(status.st_gid, kOtherGroup);
             EXPECT_EQ(status.st_mode & 07777, 0640u);
         }},
        {"FileWithAnAcl",
         [](T& t)
         {
             t.WriteEarlier(t.mCase / "out.wav");
             if (::setxattr((t.mCase / "out.wav").c_str(), kAccessAcl, kAcl.data(), kAcl.size(), 0) != 0)
                 return t.CannotLayOut("setxattr");
             return t.mCase / "out.wav";
         },
         true, "[SampleGenerator] generation done",
         [](T&, const fs::path& output)
         {
             EXPECT_TRUE(IsWholeSample(output));
             EXPECT_EQ(AclOf(output), kAcl);
             // With an ACL, the group bits of the mode show the mask, not the group entry: rw- for
             // the owner, rw- for the mask and --- for others make 0660, although the group itself
             // has r--.
             EXPECT_EQ(StatusOf(output).st_mode & 0777, 0660u);
         }},
        {"BindMountedFile",
         [](T& t)
         {
             t.WriteEarlier(t.mCase / "source.wav");
             t.WriteEarlier(t.mCase / "out.wav");
             // From here out.wav leads to the inode of source.wav, and its own file is hidden
             // beneath. A rename over a mount point fails with EBUSY, so the sample has to be
             // written through the mount.
             if (::mount((t.mCase / "source.wav").c_str(), (t.mCase / "out.wav").c_str(), nullptr, MS_BIND,
                         nullptr) != 0)
                 return t.CannotLayOut("mount");
             t.mMountedOver = t.mCase / "out.wav";
             return t.mCase / "out.wav";
         },
         true, "[SampleGenerator] generation done",
         [](T& t, const fs::path& output)
         {
             EXPECT_TRUE(IsWholeSample(output));
             ::umount2(output.c_str(), MNT_DETACH);
             // Cleared so that TearDown does not unmount a second time. With the mount gone, the
             // sample must be in source.wav, and the file that was hidden must still hold the
             // earlier bytes.
             t.mMountedOver.clear();
             EXPECT_TRUE(IsWholeSample(t.mCase / "source.wav"));
             EXPECT_EQ(ReadBytes(output), t.mEarlier);
         }},
        {"WritableFileInAReadOnlyFolder",
         [](T& t)
         {
             // The file has to be written before the folder loses its write bit. After that no new
             // file can be made beside it, so only writing in place can succeed.
             t.WriteEarlier(t.mCase / "out.wav");
             ::chmod(t.mCase.c_str(), 0555);
             return t.mCase / "out.wav";
         },
         true, "[SampleGenerator] generation done", checkSample, true},
        {"ReadOnlyFile",
         [](T& t)
         {
             t.WriteEarlier(t.mCase / "out.wav");
             ::chmod((t.mCase / "out.wav").c_str(), 0444);
             return t.mCase / "out.wav";
         },
         false, OpenError("Permission denied"),
         [](T& t, const fs::path& output) { EXPECT_EQ(ReadBytes(output), t.mEarlier); }, true},
        {"ParentIsAFile",
         [](T& t)
         {
             t.WriteEarlier(t.mCase / "plain");
             return t.mCase / "plain" / "out.wav";
         },
         false, OpenError("Not a directory"),
         [](T& t, const fs::path& output) { EXPECT_EQ(ReadBytes(output.parent_path()), t.mEarlier); }},
        {"FolderAtThePath",
         [](T& t)
         {
             // The inner folder gives the check something to find: an out.wav removed and made
             // again would lack it.
             fs::create_directories(t.mCase / "out.wav" / "inside");
             return t.mCase / "out.wav";
         },
         false, OpenError("Is a directory"),
         [](T&, const fs::path& output) { EXPECT_TRUE(fs::is_directory(output / "inside")); }},
    };
}

// The two skips come before the tool runs: one when permissions cannot be enforced, the other when
// the layout is not possible here. The log is judged first, then the path itself.
TEST_P(WhatStandsAtThePathTest, KeepsWhatItIs)
{
    const OutputCase& c = GetParam();
    if (c.heldToPermissions && !ToolProcess::CanBeHeldToPermissions())
        GTEST_SKIP() << "root cannot drop capabilities here";
    FreshCase();
    const fs::path output = c.layOut(*this);
    if (output.empty())
        GTEST_SKIP() << mCannotLayOut;
    ToolProcess::Options options;
    options.heldToPermissions = c.heldToPermissions;
    const Outcome run = Write(output, options);

    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.log.find(c.done ? Done(mPreset) : Fail(mPreset)), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(c.logged), std::string::npos) << run.log;
    if (!c.done)
    {
        EXPECT_EQ(run.log.find("Opened sample file"), std::string::npos) << run.log;
    }
    c.check(*this, output);
    // Holds for successes and failures alike: no temporary file under a hidden name may stay in
    // the folder.
    EXPECT_TRUE(HiddenNames(mCase).empty());
}

INSTANTIATE_TEST_SUITE_P(OutputPath, WhatStandsAtThePathTest, ::testing::ValuesIn(WhatStandsAtThePathTest::Cases()),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// A run ended while the sample is written leaves nothing beside the file it
// would have replaced.
// The kernel refuses to follow a link that another user left in a sticky
// folder that is open to all; the tool must not follow it by itself either.
TEST_F(OutputPathTest, LinkTheKernelRefusesIsNotFollowed)
{
    // If the setting cannot be read, the value stays 0 and the test skips, as the kernel refuses
    // such links only when it is 1.
    std::ifstream setting("/proc/sys/fs/protected_symlinks");
    int protectedLinks = 0;
    setting >> protectedLinks;
    if (protectedLinks != 1)
        GTEST_SKIP() << "fs.protected_symlinks is not 1";
    FreshCase();
    const fs::path shared = mCase / "shared";
    // The mode is set by a separate chmod because the umask would take bits away from a folder as
    // it is created.
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    const fs::path victim = mCase / "victim.wav";
    WriteEarlier(victim);
    const fs::path output = shared / "out.wav";
    fs::create_symlink(victim, output);
    // lchown changes the link and not the victim. The kernel still follows a link owned by the
    // folder's owner or by the process itself, so the link needs a different owner, and a run as
    // that very user proves nothing.
    if (::lchown(output.c_str(), kOtherUser, kOtherGroup) != 0 || ::geteuid() == kOtherUser)
        GTEST_SKIP() << "the link cannot be given to another user here";

    const Outcome run = Write(output);

    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.log.find(Fail(mPreset)), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(OpenError("Permission denied")), std::string::npos) << run.log;
    EXPECT_EQ(ReadBytes(victim), mEarlier);
    // The refusal must leave both ends alone: the victim keeps its bytes, and the link is not
    // replaced by a new file.
    EXPECT_EQ(fs::read_symlink(output), victim);
    EXPECT_TRUE(HiddenNames(mCase).empty());
    EXPECT_TRUE(HiddenNames(shared).empty());
}
}
