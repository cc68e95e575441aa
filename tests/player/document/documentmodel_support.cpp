#include "document/documentmodel_support.h"

#include "player/document/tag.h"

#include "core/veskuri.h"
#include "zscript/scripting.h"

namespace doctest {

StandInPlayerLink::StandInPlayerLink()
{
    setViewContext(true);
}

StandInPlayerLink::~StandInPlayerLink() = default;

void StandInPlayerLink::setViewContext(bool present)
{
    if (!present) {
        mViewContext = VARIANT_NULL;
        return;
    }
    mViewContext = variant(new MemNode(QStringLiteral("vc")));
    mViewContext.nodeValue()->setNativeProperty(QStringLiteral("viewUri"),
                                                variant(QString::fromLatin1(kViewUri)));
}

void StandInPlayerLink::requestHref(const VeskUri &uri, bool startFlow)
{
    mHrefs.append(uri.mUri + (startFlow ? QStringLiteral(" newflow") : QString()));
}

void *StandInPlayerLink::loadScriptUri(const VeskUri &, unsigned long *fileId)
{
    if (!mScriptFilesLoad) {
        *fileId = 0;
        return nullptr;
    }
    *fileId = 77;
    variant ignored;
    return Scripting::getScripting()->loadAndEvalScript(QStringLiteral("var importedMarker = 1;"),
                                                        -1, ignored, QString(), 0);
}

void TreeDeleter::operator()(Tag *tag) const
{
    Tag::discard(tag);
}

void DocumentModelTest::SetUp()
{
    mLink = std::make_unique<StandInPlayerLink>();
    PlayerLink::install(mLink.get());
}

void DocumentModelTest::TearDown()
{
    PlayerLink::install(nullptr);
    mLink.reset();
}

variant DocumentModelTest::eval(const QString &text)
{
    variant result = VARIANT_INVALID;
    void *handle = Scripting::getScripting()->loadAndEvalScript(text, -1, result,
                                                                QStringLiteral("test"), 1);
    Scripting::getScripting()->unloadScript(handle);
    return result;
}

} // namespace doctest
