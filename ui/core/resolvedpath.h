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
        mPath = GlobalContext::getContext()->getFullFileName(url, &mSize);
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

private:
    const char *mUrl;
    char *mPath = nullptr;
    qint64 mSize = 0;
};

