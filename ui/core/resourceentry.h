#pragma once
// What the resource manager's cache holds: one entry per loaded file, keyed by its
// path or URL, with the number of users holding it and a cost that counts against
// the cache's budget.
//
//   entry            data                     cost
//   ImageResource    an MMPixmap (owned)       width x height for 8-bit pixels with a
//                                              colour table, width x height x 4 else
//   DocumentResource a parsed document         10240 (never freed by the entry)
//   CSSResource      the style sheet's text    10240 (freed with malloc's free)
//   ResourceEntry    (anything)                1
//
// An image's MMPixmap record and its pixels are each one malloc block; the colour
// table, when there is one, lies in the pixels' block. Costs are 64-bit and use
// counts 32-bit, so neither wraps.
#include "ui/core/resourcemanager.h"

#include <QByteArray>
#include <QtGlobal>

class ResourceEntry
{
public:
    // `url` is copied; the name is the whole key.
    ResourceEntry(const char *url, ResourceType type, void *data);
    virtual ~ResourceEntry();
    virtual qint64 getCost() const;

    const char *url() const { return mUrl.constData(); }
    const char *mName;
    QByteArray mUrl;
    quint32 mLength;
    quint32 mUseCount = 1;
    ResourceType mType;
    void *mData;
    bool mOwnsData = false;
};

class ImageResource : public ResourceEntry
{
public:
    // The name is the part of the key after its last "/".
    ImageResource(const char *url, TIRN::Graphics2D::MMPixmap *pixmap);
    ~ImageResource() override;
    qint64 getCost() const override;
};

class DocumentResource : public ResourceEntry
{
public:
    DocumentResource(const char *url, void *document) : ResourceEntry(url, ResourceDocument, document) {}
    qint64 getCost() const override { return 10240; }
};

class CSSResource : public ResourceEntry
{
public:
    // Takes the text (a malloc block).
    CSSResource(const char *url, char *text);
    ~CSSResource() override;
    qint64 getCost() const override { return 10240; }
};
