/*
 * Points the standard output descriptor at a temporary file until Stop or the destructor restores
 * it.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

// Captures what reaches the process's standard output file, below the C++ streams.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        // Text buffered earlier must reach the old output, not the capture.
        std::fflush(stdout);
        mFile = std::tmpfile();
        mSaved = dup(STDOUT_FILENO);
        if (mFile != nullptr && mSaved >= 0)
            dup2(fileno(mFile), STDOUT_FILENO);
    }
    ~StdoutCapture() { Stop(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Later calls skip the restoring and return the same text.
    std::string Stop()
    {
        if (mSaved >= 0)
        {
            // Flushes into the temporary file while the descriptor still points there.
            std::fflush(stdout);
            dup2(mSaved, STDOUT_FILENO);
            close(mSaved);
            mSaved = -1;
            // The writes moved the shared file position to the end.
            std::rewind(mFile);
            char buffer[256];
            std::size_t count = 0;
            while ((count = std::fread(buffer, 1, sizeof buffer, mFile)) > 0)
                mText.append(buffer, count);
        }
        if (mFile != nullptr)
        {
            std::fclose(mFile);
            mFile = nullptr;
        }
        return mText;
    }

private:
    std::FILE* mFile = nullptr;
    int mSaved = -1;
    std::string mText;
};
