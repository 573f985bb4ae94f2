#include "logger/LogConfLines.h"

namespace
{
// Reads at most size - 1 characters of the current line into buffer; a '\n' that ends the line
// is taken but not stored. Returns the count stored.
std::size_t ReadPiece(std::istream& in, char* buffer, std::size_t size)
{
    in.getline(buffer, static_cast<std::streamsize>(size));
    const auto count = static_cast<std::size_t>(in.gcount());
    return in.good() ? count - 1 : count;
}

// The piece filled its buffer and the line goes on.
bool LineGoesOn(const std::istream& in, std::size_t stored, std::size_t size)
{
    return in.rdstate() == std::ios::failbit && stored == size - 1;
}
}

namespace LogConfLines
{
bool ReadLine(std::istream& in, std::string& line, std::ostream& out)
{
    char buffer[kMaxLineLength + 1];
    for (;;)
    {
        const std::size_t stored = ReadPiece(in, buffer, sizeof buffer);
        if (!in.fail())
        {
            line.assign(buffer, stored);
            return true;
        }
        if (!LineGoesOn(in, stored, sizeof buffer))
            return false;

        out << kNotWellFormed;
        out.write(buffer, static_cast<std::streamsize>(stored));
        char chunk[4096];
        std::size_t piece = 0;
        do
        {
            in.clear();
            piece = ReadPiece(in, chunk, sizeof chunk);
            out.write(chunk, static_cast<std::streamsize>(piece));
        } while (LineGoesOn(in, piece, sizeof chunk));
        out << std::endl;
    }
}
}
