#pragma once

namespace Orvane::Platform
{
// Whether this process holds the file open as `descriptor` open for writing
// under some other descriptor as well.
bool IsOpenForWritingElsewhere(int descriptor);
}
