/*
 * Feeds LogConfLines::ReadLine text from memory until it returns false, then compares the lines
 * handed out and the warnings printed. A line over 255 characters shows up in the warnings and not
 * in the lines, and reading goes on behind it.
 */
#include "logger/LogConfLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Warning(const std::string& line)
{
    return LogConfLines::kNotWellFormed + line + "\n";
}

TEST(LogConfLinesTest, LinesUpTo255CharactersAreReadLongerOnesWarnedAboutAndSkipped)
{
    const std::string a255(255, 'a');
    const std::string b256(256, 'b');
    const std::string d254(254, 'd');
    // The first 255 characters, then one or more pieces of 4095 for the rest.
    const std::string fillsPiece(255 + 4095, 'e');
    // One character more than the first read and a full piece hold, 4351 in all, so a second piece
    // is needed.
    const std::string crossesPieces(255 + 4095 + 1, 'f');
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
        std::string printed;
    };
    for (const Case& c : {
             // A carriage return counts towards the limit: 254 characters and "\r" are read, 255
             // and "\r" make 256 and are warned about. The text with zero bytes is given its
             // length of 5, or the string would end at the first zero.
             Case{"plain lines", "abc\n\ndef", {"abc", "", "def"}, ""},
             Case{"255 characters", a255 + "\nnext", {a255, "next"}, ""},
             Case{"a carriage return counts", d254 + "\r\n" + a255 + "\r\nnext\n", {d254 + "\r", "next"},
                  Warning(a255 + "\r")},
             Case{"256 characters", b256 + "\nnext\n", {"next"}, Warning(b256)},
             Case{"rest fills a piece", fillsPiece + "\n\nnext", {"", "next"}, Warning(fillsPiece)},
             Case{"rest crosses pieces", crossesPieces + "\n" + b256 + "\nnext", {"next"},
                  Warning(crossesPieces) + Warning(b256)},
             Case{"long last line without line end", "first\n" + crossesPieces, {"first"}, Warning(crossesPieces)},
             Case{"zero bytes are kept", std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string(1, '\0')},
                  ""},
         })
    {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        std::ostringstream out;
        std::vector<std::string> lines;
        std::string line;
        while (LogConfLines::ReadLine(in, line, out))
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(out.str(), c.printed);
    }
}
}
