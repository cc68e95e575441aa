#include "ui/tags/view.h"

#include "player/css.h"
#include "player/vocabulary.h"

namespace {

const QString kGeneratedScript = QStringLiteral("generatedScript");
const QString kGetElementById = QStringLiteral("getElementById");

} // namespace

View::View() = default;

View::~View() = default;

unsigned int View::getSupportedTypes(const QString &name)
{
    if (name == kGeneratedScript)
        return VARIANT_TYPE_STRING;
    if (name == kGetElementById)
        return VARIANT_TYPE_METHOD;
    return MetaBase::getSupportedTypes(name);
}

variant View::getNativeProperty(const QString &name)
{
    if (name == kGeneratedScript)
        return variant(getGeneratedScript());
    return VARIANT_INVALID;
}

bool View::setNativeProperty(const QString &name, const variant &value)
{
    if (name != kGeneratedScript || value.type() != VARIANT_TYPE_STRING)
        return false;
    setGeneratedScript(value.text());
    return true;
}

variant View::callNative(const QString &name, int argc, variant *argv)
{
    if (name != kGetElementById)
        return MetaBase::callNative(name, argc, argv);
    if (argc != 1 || !argv || argv[0].type() != VARIANT_TYPE_STRING)
        return VARIANT_INVALID;
    Tag *tag = findTag(argv[0].text());
    return tag ? tag->getNodeV() : VARIANT_NULL;
}

void View::addTag2map(Tag *tag)
{
    ViewControl::addTag2map(tag);
}

void View::removeTagFromMap(Tag *tag)
{
    ViewControl::removeTagFromMap(tag);
}

void View::initLocal()
{
    processGeneratedScript();
    processImports();
    executeHandler(EVENT_INIT, false);
}

CSS *View::getCSS()
{
    if (!mViewCss)
        mViewCss = std::make_unique<CSS>();
    return mViewCss.get();
}

// The skin's default sheet, the document's "style" entries and imported scripts
// arrive with the UI-tags issue (they need the view's document URI and the skin);
// until then a view has empty style sheets and imports nothing.
void View::processImports()
{
    getCSS();
}
