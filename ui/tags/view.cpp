#include "ui/tags/view.h"

#include "player/css/css.h"
#include "player/player.h"
#include "player/document/vocabulary.h"

#include "core/aplogprintf.h"
#include "core/logmgr.h"

namespace {

const QString kGeneratedScript = QStringLiteral("generatedScript");
const QString kGetElementById = QStringLiteral("getElementById");
const QString kKeyEvent = QStringLiteral("key");

} // namespace

QString View::mDefaultCssFile;

// The player that makes the view through its document builder exists by then. The
// view asks for the existing one rather than building it: a view made outside the
// player (a tool, a test) must not start the player's thread and data sources.
View::View() : mPlayer(Player::instance())
{
    if (mDefaultCssFile.isEmpty())
        setDefaultCssFile();
}

View::~View() = default;

unsigned int View::getSupportedTypes(const QString &name)
{
    if (name == kGeneratedScript)
        return VARIANT_TYPE_STRING;
    if (name == kGetElementById)
        return VARIANT_TYPE_METHOD;
    return UITag::getSupportedTypes(name);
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
    doOnInit();
}

CSS *View::getCSS()
{
    if (!mViewCss)
        mViewCss = std::make_unique<CSS>();
    return mViewCss.get();
}

void View::setDefaultCssFile()
{
    const VeskUri uri(QStringLiteral("file:") + VeskUri::mAuthorityStylePath +
                      QStringLiteral("/default/default.css"));
    mDefaultCssFile = uri.getRealLocalPath();
}

void View::processImports()
{
    CSS *css = getCSS();
    if (mDefaultCssFile.isEmpty())
        setDefaultCssFile();
    if (mDefaultCssFile.isEmpty())
        VLOG_ERROR(QStringLiteral("Couldn't load default CSS file for skin"));
    else
        css->addResolvedFile(mDefaultCssFile, 0); // a canonical path

    if (Tag *meta = getMeta()) {
        for (Tag *child : meta->getChildren()) {
            const QString text = child->getAttribute(ATTR_URI, true);
            if (text.isEmpty())
                continue;
            const VeskUri uri = importUri(text);
            if (child->getName() == TAG_STYLE) {
                if (!css->addUri(uri, 0))
                    VLOG_ERROR(QStringLiteral("Couldn't load CSS file ") + uri.mUri);
            } else if (child->getName() == TAG_SCRIPT) {
                addScriptUri(uri);
            }
        }
    }
    css->processFileList();
}

void View::keyEvent(int keyCode)
{
    executeHandler(kKeyEvent, false);
    if (Player *player = getPlayer())
        player->handleHardKeys(keyCode);
}

Player *View::getPlayer()
{
    if (!mPlayer)
        mPlayer = Player::instance();
    return mPlayer;
}

void View::onShow()
{
}

bool View::executeHandler(const QString &event)
{
    if (event == EVENT_SHOW)
        onShow();
    return UITag::executeHandler(event, false);
}

void View::doOnInit()
{
    executeHandler(EVENT_INIT, false);
}

QString View::getTitle()
{
    return getAttributeV(ATTR_LABEL, true).toString();
}

VeskUri &View::getBaseUri()
{
    if (mBaseUri.mUri.isEmpty())
        mBaseUri = VeskUri(mDocumentUri.getBase());
    return mBaseUri;
}

VeskUri View::importUri(const QString &text)
{
    VeskUri uri(text);
    if (!uri.mRelative)
        return uri;
    VeskUri &base = getBaseUri();
    // A relative reference in a "view:" document goes under the old URI root, as
    // the hrefs of old documents expect; but a view's own imports sit beside it,
    // whichever way the view was opened. A "/" path keeps the usual reading.
    if (base.mScheme == VeskUri::SchemeView && !uri.mPath.startsWith(QLatin1Char('/'))) {
        const QString &document = mDocumentUri.mPath;
        const int slash = document.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? QString() : document.left(slash + 1);
        return VeskUri(QLatin1String(VeskUri::schemeToString[VeskUri::SchemeView]) + QLatin1Char(':') + folder +
                       uri.mPath);
    }
    uri.setBase(base);
    return uri;
}

Tag *View::getMeta()
{
    if (!mMetaLooked) {
        mMeta = findChildTag(TAG_META);
        mMetaLooked = true;
    }
    return mMeta;
}

void View::setFocus(UITag *)
{
}
