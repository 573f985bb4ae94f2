/*
 * Splits table text into rows at line ends and into cells at vertical bars, then extracts quoted
 * texts or decimal numbers from a cell. Rows comes first, and its cells are passed on to the other
 * functions.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reader of the row-per-line tables in CatalogueTables.h.
namespace TableText
{
using Row = std::vector<std::string_view>;

// The cells are views into text, so the text must outlive the returned rows. Blank lines are
// skipped, while empty cells are kept so that column numbers stay fixed.
inline std::vector<Row> Rows(std::string_view text)
{
    std::vector<Row> rows;
    while (!text.empty())
    {
        const auto eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        // The last line may lack a newline. Without this case eol + 1 would wrap to 0 and the same
        // text would be read forever.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty())
            continue;
        Row cells;
        std::string_view rest = line;
        for (;;)
        {
            const auto bar = rest.find('|');
            cells.push_back(rest.substr(0, bar));
            if (bar == std::string_view::npos)
                break;
            rest = rest.substr(bar + 1);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Every text between a pair of double quotes, in order.
inline std::vector<std::string> Texts(std::string_view cell)
{
    std::vector<std::string> texts;
    for (auto open = cell.find('"'); open != std::string_view::npos; open = cell.find('"', open))
    {
        const auto close = cell.find('"', open + 1);
        texts.emplace_back(cell.substr(open + 1, close - open - 1));
        // Continuing after the closing quote keeps it from being taken for the next opening one.
        open = close + 1;
    }
    return texts;
}

// The one text of a cell, empty when the cell has none.
inline std::string Text(std::string_view cell)
{
    const auto texts = Texts(cell);
    return texts.empty() ? std::string{} : texts.front();
}

// Any character that is not a digit ends a number, so "3, 14" gives 3 and 14, and a minus sign is
// dropped.
inline std::vector<std::uint32_t> Numbers(std::string_view cell)
{
    std::vector<std::uint32_t> numbers;
    std::uint32_t value = 0;
    bool inNumber = false;
    for (const char c : cell)
    {
        if (c >= '0' && c <= '9')
        {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
            inNumber = true;
        }
        else if (inNumber)
        {
            numbers.push_back(value);
            value = 0;
            inNumber = false;
        }
    }
    // A number that runs to the end of the cell has no character after it to close it.
    if (inNumber)
        numbers.push_back(value);
    return numbers;
}

// Takes the first number of the cell and throws std::out_of_range when there is none, so a
// malformed row fails the test.
inline std::uint32_t Number(std::string_view cell)
{
    return Numbers(cell).at(0);
}
} // namespace TableText
