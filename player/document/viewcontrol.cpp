#include "player/document/viewcontrol.h"

#include "player/document/playerlink.h"
#include "player/document/scripthandle.h"
#include "player/document/tag.h"

#include "core/aplogprintf.h"
#include "core/veskuri.h"
#include "zscript/scripting.h"

#include <utility>

ViewControl::~ViewControl()
{
    unloadScripts();
    removeScriptFiles();
    mTagMap.clear();
    mHeldTags.clear();
}

void ViewControl::processGeneratedScript()
{
    if (mGeneratedScript.isEmpty())
        return;
    variant result;
    ScriptHandle script(Scripting::getScripting()->loadAndEvalScript(mGeneratedScript, -1, result,
                                                                     QString(), 0));
}

void ViewControl::addScriptUri(const VeskUri &uri)
{
    unsigned long fileId = 0;
    void *handle = PlayerLink::get()->loadScriptUri(uri, &fileId);
    if (!handle) {
        VLOG(kAplogTraceLevel, "%s script load failed\n", qPrintable(uri.getPath()));
        return;
    }
    mScripts.append(handle);
    mScriptFiles.append(fileId);
}

void ViewControl::addTag2map(Tag *tag)
{
    if (mHoldingTags)
        mHeldTags.append(qMakePair(tag->getId(), tag));
    else
        mTagMap.insert(tag->getId(), tag);
}

void ViewControl::removeTagFromMap(Tag *tag)
{
    if (tag->getId().isEmpty())
        return;
    enterHeldTags();
    const QString &id = tag->getId();
    for (auto entry = mTagMap.find(id); entry != mTagMap.end() && entry.key() == id; ++entry) {
        if (entry.value() == tag) {
            mTagMap.erase(entry);
            return;
        }
    }
}

Tag *ViewControl::findTag(const QString &id) const
{
    // Held entries are newer than every entry in the map.
    for (auto held = mHeldTags.crbegin(); held != mHeldTags.crend(); ++held) {
        if (held->first == id)
            return held->second;
    }
    return mTagMap.value(id, nullptr);
}

void ViewControl::holdTagEntries()
{
    mHoldingTags = true;
}

void ViewControl::enterHeldTags()
{
    mHoldingTags = false;
    if (mHeldTags.isEmpty())
        return;
    const QVector<QPair<QString, Tag *>> held = std::exchange(mHeldTags, {});
    mTagMap.reserve(mTagMap.size() + held.size());
    for (const auto &entry : held)
        mTagMap.insert(entry.first, entry.second);
}

void ViewControl::unloadScripts()
{
    // Emptied first, so that a second call (the destructor after an explicit one)
    // never unloads a handle twice.
    const QList<void *> scripts = std::exchange(mScripts, QList<void *>());
    for (void *handle : scripts)
        Scripting::getScripting()->unloadScript(handle);
}

void ViewControl::removeScriptFiles()
{
    const QList<unsigned long> files = std::exchange(mScriptFiles, QList<unsigned long>());
    for (unsigned long fileId : files)
        PlayerLink::get()->removeScriptFile(fileId);
}
