// Makes the calls the fault shim watches, one line "<call> <result>" each, so
// that a run with the shim preloaded can be held against one without.
//   faultshim_probe calls <folder> <outside>
//   faultshim_probe sndfile <path> path|descriptor
// Whatever a call needs is set up through raw system calls, which the shim
// never sees: each call stands on its own.
#include <sndfile.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// The mode matters only when a file is created. Without O_EXCL an existing file is simply opened;
// a failure gives -1 with errno set.
int RawOpen(const std::string& path, int flags)
{
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path.c_str(), flags | O_CLOEXEC, 0600));
}

void RawClose(int descriptor)
{
    // Lets a failed RawOpen be passed straight in.
    if (descriptor >= 0)
        ::syscall(SYS_close, descriptor);
}

void RawSeek(int descriptor, off_t offset)
{
    ::syscall(SYS_lseek, descriptor, offset, SEEK_SET);
}

// Must run before anything else can change errno. The value itself is dropped, so a descriptor
// number or byte count that differs between two runs does not show: 4 bytes written reads "ok".
std::string Result(long result)
{
    if (result >= 0)
        return "ok";
    // Gives the symbol, such as ENOSPC, which does not depend on the locale; an unknown number is
    // printed as digits.
    const char* name = ::strerrorname_np(errno);
    return name != nullptr ? name : std::to_string(errno);
}

void Report(const std::string& call, long result)
{
    // Taken before any output, since writing to the stream may change errno.
    const std::string text = Result(result);
    std::cout << call << " " << text << "\n";
}

// An open that creates: the descriptor is not needed afterwards.
void ReportOpen(const std::string& call, int descriptor)
{
    // Reported before closing, because a close could overwrite the errno of a failed open.
    Report(call, descriptor);
    RawClose(descriptor);
}

// Expects `folder`, its subfolder "sub" and `outside` to exist, and `folder` to have no trailing
// slash. The names created, linked and renamed to should be unused: an l2 left by an earlier run
// makes linkat-into report EEXIST. Both folders must share a file system, or the links and renames
// between them report EXDEV. A call that fails is a result to print, so the return value is still
// 0.
int Calls(const std::string& folder, const std::string& outside)
{
    const std::string sub = folder + "/sub";
    const int inside = RawOpen(folder + "/file", O_RDWR | O_CREAT);
    const int other = RawOpen(outside + "/file", O_RDWR | O_CREAT);
    const int below = RawOpen(sub + "/file", O_RDWR | O_CREAT);
    const int directory = RawOpen(folder, O_RDONLY | O_DIRECTORY);
    // A file without a name, reachable only through its descriptor until linkat-tmpfile names it.
    const int unnamed = RawOpen(folder, O_RDWR | O_TMPFILE);
    // Sources for the renames below. Their creation is not checked: a missing one shows up as
    // ENOENT in its rename line.
    for (const char* name : {"/r1", "/r2", "/r3", "/r5"})
        RawClose(RawOpen(folder + name, O_WRONLY | O_CREAT));
    RawClose(RawOpen(outside + "/r4", O_WRONLY | O_CREAT));
    for (const char* name : {"/u1", "/u2"})
        RawClose(RawOpen(folder + name, O_WRONLY | O_CREAT));
    RawClose(RawOpen(outside + "/u3", O_WRONLY | O_CREAT));
    if (inside < 0 || other < 0 || below < 0 || directory < 0 || unnamed < 0)
    {
        std::cerr << "probe set-up failed: " << std::strerror(errno) << "\n";
        return 2;
    }
    const std::string insidePath = "/proc/self/fd/" + std::to_string(inside);
    const std::string otherPath = "/proc/self/fd/" + std::to_string(other);
    const std::string unnamedPath = "/proc/self/fd/" + std::to_string(unnamed);
    // From /tmp/a/in this takes "in", so the relative open below works only with /tmp/a as the
    // working folder.
    const std::string relative = folder.substr(folder.rfind('/') + 1);
    const char bytes[] = "RIFF";

    ReportOpen("open-create", ::open((folder + "/c1").c_str(), O_WRONLY | O_CREAT, 0600));
    ReportOpen("open64-create", ::open64((folder + "/c2").c_str(), O_WRONLY | O_CREAT, 0600));
    ReportOpen("openat-create", ::openat(directory, "c3", O_WRONLY | O_CREAT, 0600));
    ReportOpen("openat64-create-relative", ::openat64(AT_FDCWD, (relative + "/c4").c_str(), O_WRONLY | O_CREAT, 0600));
    ReportOpen("open-existing", ::open((folder + "/file").c_str(), O_RDONLY));
    ReportOpen("open-create-outside", ::open((outside + "/c5").c_str(), O_WRONLY | O_CREAT, 0600));
    ReportOpen("open-create-below", ::open((sub + "/c6").c_str(), O_WRONLY | O_CREAT, 0600));
    // Here the path is "." and the folder comes from the descriptor; the next call names the
    // folder by its path.
    ReportOpen("openat-tmpfile", ::openat(directory, ".", O_RDWR | O_TMPFILE, 0600));
    ReportOpen("open-tmpfile", ::open(folder.c_str(), O_RDWR | O_TMPFILE, 0600));
    ReportOpen("open-tmpfile-outside", ::open(outside.c_str(), O_RDWR | O_TMPFILE, 0600));

    // The offset is set before each plain write, as a write that fails leaves it where it was, and
    // the position is part of the case.
    RawSeek(inside, 0);
    Report("write-at-0", ::write(inside, bytes, 4));
    RawSeek(inside, 4);
    Report("write-at-4", ::write(inside, bytes, 4));
    Report("pwrite-at-0", ::pwrite(inside, bytes, 4, 0));
    // Covers bytes 2 to 5, starting past the beginning; pwrite takes its own offset and leaves the
    // descriptor's alone.
    Report("pwrite64-at-2", ::pwrite64(inside, bytes, 4, 2));
    RawSeek(other, 0);
    Report("write-outside", ::write(other, bytes, 4));
    RawSeek(below, 0);
    Report("write-below", ::write(below, bytes, 4));
    RawSeek(unnamed, 0);
    Report("write-tmpfile-at-0", ::write(unnamed, bytes, 4));

    Report("lseek-set-0", ::lseek(inside, 0, SEEK_SET));
    Report("lseek-set-4", ::lseek(inside, 4, SEEK_SET));
    // If all writes succeeded the file is 8 bytes long, so this moves to 8, not 0, though both
    // print "ok".
    Report("lseek-end-0", ::lseek(inside, 0, SEEK_END));
    Report("lseek64-set-0", ::lseek64(inside, 0, SEEK_SET));
    Report("lseek-outside", ::lseek(other, 0, SEEK_SET));

    Report("fsync", ::fsync(inside));
    Report("fdatasync", ::fdatasync(inside));
    Report("fsync-folder", ::fsync(directory));
    Report("fsync-outside", ::fsync(other));

    // Flags of 0 create or replace, so the next two calls can set the same attribute again.
    Report("fsetxattr", ::fsetxattr(inside, "user.probe", "1", 1, 0));
    Report("setxattr", ::setxattr((folder + "/file").c_str(), "user.probe", "2", 1, 0));
    Report("lsetxattr", ::lsetxattr((folder + "/file").c_str(), "user.probe", "3", 1, 0));
    Report("setxattr-outside", ::setxattr((outside + "/file").c_str(), "user.probe", "4", 1, 0));

    Report("access", ::access((folder + "/file").c_str(), W_OK));
    Report("euidaccess", ::euidaccess((folder + "/file").c_str(), W_OK));
    Report("faccessat", ::faccessat(directory, "file", W_OK, AT_EACCESS));
    // The path lies in /proc, but the descriptor behind it belongs to a file in the folder.
    Report("faccessat-descriptor", ::faccessat(AT_FDCWD, insidePath.c_str(), W_OK, AT_EACCESS));
    Report("access-outside", ::access((outside + "/file").c_str(), W_OK));
    Report("access-descriptor-outside", ::access(otherPath.c_str(), W_OK));

    // -1 leaves owner and group as they are, so no privilege is needed.
    Report("fchown", ::fchown(inside, static_cast<uid_t>(-1), static_cast<gid_t>(-1)));
    Report("fchown-outside", ::fchown(other, static_cast<uid_t>(-1), static_cast<gid_t>(-1)));
    Report("fchown-folder", ::fchown(directory, static_cast<uid_t>(-1), static_cast<gid_t>(-1)));

    // AT_SYMLINK_FOLLOW makes the link go to the unnamed file behind the /proc entry instead of to
    // the entry itself.
    Report("linkat-tmpfile", ::linkat(AT_FDCWD, unnamedPath.c_str(), directory, "l1", AT_SYMLINK_FOLLOW));
    Report("linkat-into", ::linkat(AT_FDCWD, (outside + "/file").c_str(), directory, "l2", 0));
    Report("linkat-outside", ::linkat(AT_FDCWD, (outside + "/file").c_str(), AT_FDCWD, (outside + "/l3").c_str(), 0));
    Report("linkat-out-of", ::linkat(directory, "file", AT_FDCWD, (outside + "/l4").c_str(), 0));

    Report("rename", ::rename((folder + "/r1").c_str(), (folder + "/r1n").c_str()));
    Report("renameat", ::renameat(directory, "r2", directory, "r2n"));
    // RENAME_NOREPLACE reports EEXIST if r3n is already there.
    Report("renameat2", ::renameat2(directory, "r3", directory, "r3n", RENAME_NOREPLACE));
    Report("rename-into", ::rename((outside + "/r4").c_str(), (folder + "/r4n").c_str()));
    Report("rename-out-of", ::rename((folder + "/r5").c_str(), (outside + "/r5n").c_str()));

    Report("unlink", ::unlink((folder + "/u1").c_str()));
    Report("unlinkat", ::unlinkat(directory, "u2", 0));
    Report("unlink-outside", ::unlink((outside + "/u3").c_str()));

    for (const int descriptor : {inside, other, below, directory, unnamed})
        RawClose(descriptor);
    return 0;
}

// Marks in the shim's log where each libsndfile call begins.
void Mark(const std::string& call)
{
    // The temporary stream is closed at the end of the statement, so the mark is in the log before
    // the libsndfile call starts.
    if (const char* log = std::getenv("ORVANE_FAULT_LOG"))
        std::ofstream(log, std::ios::app) << "> " << call << "\n";
}

// Writes a short mono float WAV file through libsndfile, which opens the path itself or is handed
// a descriptor. Results go to the output and the marks to the log.
int Sndfile(const std::string& path, bool byDescriptor)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const int descriptor = byDescriptor ? RawOpen(path, O_RDWR | O_CREAT | O_TRUNC) : -1;
    Mark("sf_open");
    // SF_TRUE makes sf_close close the descriptor too, so there is no RawClose here.
    SNDFILE* file = byDescriptor ? sf_open_fd(descriptor, SFM_WRITE, &info, SF_TRUE)
                                 : sf_open(path.c_str(), SFM_WRITE, &info);
    // With no file at hand, sf_strerror(nullptr) describes the last failed open.
    std::cout << "sf_open " << (file != nullptr ? "ok" : sf_strerror(nullptr)) << "\n";
    if (file == nullptr)
        return 0;
    const std::vector<float> frames(1024, 0.5f);
    Mark("sf_writef_float");
    // Prints the frames written: 1024 when all went well, fewer after a failed write.
    std::cout << "sf_writef_float " << sf_writef_float(file, frames.data(), 1024) << "\n";
    Mark("sf_write_sync");
    // Returns nothing, so a failing sync leaves no line in the output.
    sf_write_sync(file);
    Mark("sf_close");
    // Prints 0 on success, otherwise an error number; the handle is invalid afterwards.
    std::cout << "sf_close " << sf_close(file) << "\n";
    return 0;
}
}

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "calls")
        return Calls(args[1], args[2]);
    // Any third word other than "descriptor" selects opening by path.
    if (args.size() == 3 && args[0] == "sndfile")
        return Sndfile(args[1], args[2] == "descriptor");
    std::cerr << "usage: faultshim_probe calls <folder> <outside> | sndfile <path> path|descriptor\n";
    return 2;
}
