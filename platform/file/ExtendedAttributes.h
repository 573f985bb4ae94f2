#pragma once

#include <string>
#include <system_error>

namespace Orvane::Platform
{
// Gives the file open as `to` exactly the extended attributes of the file at
// `from`: each one copied as it is, and any other the new file has removed.
// On failure `what` names the attribute.
std::error_code CopyExtendedAttributes(const std::string& from, int to, std::string& what);
}
