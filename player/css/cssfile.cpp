#include "player/css/cssfile.h"

CSSFile::CSSFile(const QString &path, int importDepth)
    : mPath(path)
    , mImportDepth(importDepth)
    , mSelectorSet(std::make_unique<SelectorSet>(path))
{
}

CSSFile::~CSSFile() = default;

bool CSSFile::takeTopLevelDrop()
{
    const bool dropped = mTopLevelDrop;
    mTopLevelDrop = false;
    return dropped;
}
