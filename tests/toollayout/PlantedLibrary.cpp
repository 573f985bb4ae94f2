// Named like the sound-file library but without its entry points: loading it
// leaves a marker file in the working folder.
#include <fcntl.h>
#include <unistd.h>

namespace
{
[[gnu::constructor]] void LeaveMarker()
{
    const int file = open("planted-library-loaded", O_WRONLY | O_CREAT, 0644);
    if (file >= 0)
        close(file);
}
}
