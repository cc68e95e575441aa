#pragma once
// A resource's name resolved to a file through the global context (skin, external
// and icon directories), with the file's size; the answer is freed with the object
// when it is a string of its own.
#include "ui/core/globalcontext.h"

#include <QtGlobal>

#include <cstdlib>

class ResolvedPath
{
public:
    explicit ResolvedPath(const char *url) : mUrl(url)
    {
        mPath = GlobalContext::getContext()->getFullFileName(url, &mSize, &mStatus);
    }
    ~ResolvedPath()
    {
        if (mPath != mUrl)
            std::free(mPath);
    }
    ResolvedPath(const ResolvedPath &) = delete;
    ResolvedPath &operator=(const ResolvedPath &) = delete;

    const char *path() const { return mPath; }
    qint64 size() const { return mSize; }
    bool found() const { return mPath && mSize > 0; }
    // The file's status as found: what a reader hands the byte cache instead of
    // looking at the file again.
    struct stat *status() { return &mStatus; }

private:
    const char *mUrl;
    char *mPath = nullptr;
    qint64 mSize = 0;
    struct stat mStatus = {};
};

