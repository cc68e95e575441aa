#pragma once
// Shared by the document-model tests: a player link that stands in for the player
// object (a view context with a "viewUri", the events posted to "zPlayer", the hrefs
// asked for, the script files the player was asked to forget), a fixture that
// installs it, and small helpers around the script context.
#include "player/document/playerlink.h"

#include "core/memnode.h"
#include "core/variant.h"

#include <QEvent>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

class Tag;

// How gtest shows a variant in a failure message.
inline void PrintTo(const variant &value, std::ostream *out)
{
    *out << "variant(type " << value.type() << ", \"" << value.toString().toStdString() << "\")";
}

namespace doctest {

class StandInPlayerLink : public PlayerLink
{
public:
    StandInPlayerLink();
    ~StandInPlayerLink() override;

    Node *currentViewContext() override { return mViewContext.nodeValue(); }
    void postToPlayer(QEvent *event) override { mPosted.emplace_back(event); }
    void *loadScriptUri(const VeskUri &uri, unsigned long *fileId) override;
    void removeScriptFile(unsigned long fileId) override { mRemovedFiles.append(fileId); }
    void requestHref(const VeskUri &uri, bool startFlow) override;

    // Drops the view context (as before the first view) or makes a fresh one.
    void setViewContext(bool present);
    MemNode *viewContext() const { return static_cast<MemNode *>(mViewContext.nodeValue()); }

    std::vector<std::unique_ptr<QEvent>> mPosted;
    QList<unsigned long> mRemovedFiles;
    // The hrefs asked for: the URI's text, then " newflow" when a new flow was asked.
    QList<QString> mHrefs;
    // What loadScriptUri answers: a handle of a script that sets the global
    // "importedMarker" (and the identifier 77), or nothing.
    bool mScriptFilesLoad = true;

private:
    variant mViewContext;
};

// Installs a StandInPlayerLink for each test.
class DocumentModelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The completion value of a one-off script.
    static variant eval(const QString &text);

    std::unique_ptr<StandInPlayerLink> mLink;
};

// Frees a built tag tree however the test ends.
struct TreeDeleter
{
    void operator()(Tag *tag) const;
};
using Tree = std::unique_ptr<Tag, TreeDeleter>;

// The view context URI that expressions are compiled under.
inline const char kViewUri[] = "local://vesk/test/view.xml";

} // namespace doctest
