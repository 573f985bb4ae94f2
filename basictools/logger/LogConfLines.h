#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

namespace LogConfLines
{
inline constexpr std::size_t kMaxLineLength = 255;
inline constexpr const char* kNotWellFormed = "## WARNING : this line is ignored as not well-formed ";

// Reads the next line of at most kMaxLineLength characters into `line`, without its '\n'.
// A longer line is never held whole: it goes to `out` after the not-well-formed warning as it
// is read, and reading goes on with the next line. False at the end of the input.
bool ReadLine(std::istream& in, std::string& line, std::ostream& out);
}
