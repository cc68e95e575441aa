#include "menus_support.h"

#include "player/document/dombuilder.h"
#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"

#include "core/veskuri.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/udom/svgtypes.h"

#include <QCoreApplication>

namespace menutest {

namespace {

const char kSvg[] = "http://www.w3.org/2000/svg";

// The menu's own sounds; the list's navigation sounds are the list's business.
void recordSound(const char *name)
{
    const std::string sound = name;
    for (const char *navigation : {"endlist", "scroll_one_down", "scroll_one_up", "presshold", "wrap_up", "wrap_down"}) {
        if (sound == navigation)
            return;
    }
    log().push_back("sound " + sound);
}

QString contentDir()
{
    return QStringLiteral(VESK_CONTENT_DIR);
}

// An entry "<id> extra" made for the options menu being built.
void addExtra(Tag *self, const QString &group, Tag *items)
{
    auto *menu = dynamic_cast<MenuItems *>(items);
    if (!menu || group != QLatin1String("secondary") || self->getAttribute(QStringLiteral("extra"), false) != QLatin1String("true"))
        return;
    auto *extra = new MenuDataEntry(self);
    extra->setAttribute(QStringLiteral("label"), self->getId() + QStringLiteral(" extra"));
    menu->adopt(extra);
}

} // namespace

Log &log()
{
    static Log entries;
    return entries;
}

bool ProbeMenuTag::executeHandler(const QString &event, bool)
{
    auto *view = dynamic_cast<ViewTag *>(getParentView());
    const bool open = view && view->getSoftkeys() && view->getSoftkeys()->getPopup();
    log().push_back(event.toStdString() + " " + getId().toStdString() + (open ? " (open)" : ""));
    return true;
}

bool ProbeViewTag::executeHandler(const QString &event, bool)
{
    log().push_back(event.toStdString() + " " + getId().toStdString());
    return true;
}

void ProbeViewTag::augmentMenu(const QString &group, Tag *items)
{
    addExtra(this, group, items);
}

void AugmentingForm::augmentMenu(const QString &group, Tag *items)
{
    addExtra(this, group, items);
}

std::string entryName(Tag *entry)
{
    if (!entry)
        return "<null>";
    if (dynamic_cast<MenuDataEntry *>(entry))
        return "<" + entry->getAttribute(QStringLiteral("label"), true).toStdString() + ">";
    return entry->getId().toStdString();
}

std::vector<std::string> entryNames(MenuImplDM *model)
{
    std::vector<std::string> names;
    for (unsigned long i = 0; model && i < model->getItemCount(); ++i)
        names.push_back(entryName(model->entryAt(i)));
    return names;
}

void MenuTest::SetUp()
{
    DocumentModelTest::SetUp();
    log().clear();
    mResources = std::make_unique<vesktest::ScopedEnv>("SARN_RESOURCE_PATH", contentDir().toLocal8Bit().constData());
    GlobalContext::getContext()->initSkinPath();
    mStyleBefore = VeskUri::mAuthorityStylePath;
    mDefaultCssBefore = View::mDefaultCssFile;
    VeskUri::mAuthorityStylePath = contentDir() + QStringLiteral("/skins");
    View::mDefaultCssFile.clear();
    TagMaker &maker = TagMaker::instance();
    const std::pair<const char *, TagMaker::Maker> probes[] = {{"menu", &ProbeMenuTag::make},
                                                               {"menuItem", &ProbeMenuTag::make},
                                                               {"view", &ProbeViewTag::make},
                                                               {"form", &AugmentingForm::make}};
    for (const auto &probe : probes) {
        const QString name = QString::fromLatin1(probe.first);
        mMakersBefore.emplace_back(name, maker.findMaker(name));
        maker.registerMaker(name, probe.second);
    }
    GlobalContext *context = GlobalContext::getContext();
    mSoundBefore = context->mPlayUISound;
    context->mPlayUISound = &recordSound;
}

void MenuTest::TearDown()
{
    MenuReaper::flush();
    if (mView)
        mView->setSoftkeys(nullptr);
    delete mSoftkeys;
    mSoftkeys = nullptr;
    MenuReaper::flush();
    for (DOMElement *held : mHeld)
        SVGNode::deleteRef(held);
    mHeld.clear();
    Tag::discard(mView);
    mView = nullptr;
    while (MainWidget::topInstance())
        MainWidget::deleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, 0);
    MenuReaper::flush();
    GlobalContext::getContext()->mPlayUISound = mSoundBefore;
    TagMaker &maker = TagMaker::instance();
    for (const auto &before : mMakersBefore) {
        if (before.second)
            maker.registerMaker(before.first, before.second);
        else
            maker.removeMaker(before.first);
    }
    mMakersBefore.clear();
    VeskUri::mAuthorityStylePath = mStyleBefore;
    View::mDefaultCssFile = mDefaultCssBefore;
    mResources.reset();
    GlobalContext::getContext()->initSkinPath();
    log().clear();
    DocumentModelTest::TearDown();
}

ViewTag *MenuTest::load(const char *name)
{
    const QString path = QStringLiteral(VESK_MENU_FIXTURES "/") + QString::fromLatin1(name);
    Tag *root = DOMBuilder::makeDOM(path);
    mView = dynamic_cast<ViewTag *>(root);
    if (!mView) {
        Tag::discard(root);
        ADD_FAILURE() << "no view in " << name;
        return nullptr;
    }
    mView->setDocumentUri(VeskUri(QStringLiteral("file:") + path));
    mView->processImports();
    mView->prepareToRun();
    // The first window installs the player's sounds: recorded instead.
    GlobalContext::getContext()->mPlayUISound = &recordSound;
    return mView;
}

Tag *MenuTest::findById(Tag *tag, const QString &id)
{
    if (!tag || tag->getId() == id)
        return tag;
    for (Tag *child : tag->getChildren()) {
        if (Tag *found = findById(child, id))
            return found;
    }
    return nullptr;
}

MenuImplTag *MenuTest::softkeys()
{
    if (!mSoftkeys) {
        mSoftkeys = new MenuImplTag(mView, MenuImplTag::LEVEL_SOFTKEYS);
        mView->setSoftkeys(mSoftkeys);
        mSoftkeys->getWidget();
    }
    return mSoftkeys;
}

void MenuTest::key(SVGWidget *widget, unsigned long code, bool press, bool release)
{
    using TIRN::MMS::Event;
    for (const bool down : {true, false}) {
        if ((down && !press) || (!down && !release))
            continue;
        Event event;
        event.clear();
        event.code = down ? Event::KEYDOWN : Event::KEYUP;
        event.keyIdentifier = code;
        widget->propagateEvent(&event);
    }
}

DOMElement *MenuTest::element(SVGWidget *widget, const char *id)
{
    const NodeRef<SVGDocument> document = widget ? widget->getDocument() : nullptr;
    auto *found = document ? static_cast<DOMElement *>(document->getElementById(id)) : nullptr;
    if (found)
        mHeld.push_back(found);
    return found;
}

std::string MenuTest::text(SVGWidget *widget, const char *id)
{
    DOMElement *e = element(widget, id);
    const quint16 *chars = e ? e->getText() : nullptr;
    if (!chars)
        return "<none>";
    QString s;
    for (; *chars; ++chars)
        s += QChar(*chars);
    return s.toStdString();
}

std::string MenuTest::trait(SVGWidget *widget, const char *id, const char *name)
{
    DOMElement *e = element(widget, id);
    if (!e)
        return "<none>";
    unsigned int error = 0;
    char *value = e->getTraitNS(kSvg, name, error);
    std::string result = value ? value : "<null>";
    TIRN::Graphics2D::mmFree(value);
    return result;
}

double MenuTest::translationY(SVGWidget *widget, const char *id)
{
    DOMElement *e = element(widget, id);
    unsigned int error = 0;
    std::unique_ptr<SVGMatrix> m(e ? e->getMatrixTrait("transform", error) : nullptr);
    return m ? m->f / 65536.0 : 0.0;
}

SVGWidget *MenuTest::layerWidget(const char *layer)
{
    SVGWidget *root = MainWidget::gpCanvas ? MainWidget::gpCanvas->rootWidget() : nullptr;
    const NodeRef<SVGDocument> document = root ? root->getDocument() : nullptr;
    auto *found = document ? static_cast<DOMElement *>(document->getElementById(layer)) : nullptr;
    SVGWidget *widget = found ? found->getForeignObjectWidget() : nullptr;
    SVGNode::deleteRef(found);
    return widget;
}

void MenuTest::paint()
{
    SVGCanvas *canvas = MainWidget::gpCanvas;
    if (!canvas)
        return;
    GlobalContext *context = GlobalContext::getContext();
    context->mScreenWidth = 240;
    context->mScreenHeight = 320;
    canvas->resizePixmap(240, 320);
    canvas->resizeChildren();
    canvas->takeUpdates();
    canvas->paintRect(QRect(0, 0, 240, 320));
}

void MenuTest::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    // Drawing gives the layers' widgets their places.
    paint();
    if (MainWidget *window = MainWidget::topInstance())
        window->slotTimeUpdate();
    QCoreApplication::sendPostedEvents(nullptr, 0);
    MenuReaper::flush();
}

} // namespace menutest
