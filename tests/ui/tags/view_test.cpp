// The view tag's own part: its title, the "show" entry, the member names it answers,
// its style sheets (the skin's default sheet and the imports of its "meta" child),
// and its widget on the demo's skin.
#include "tags_support.h"

#include "player/handlers/handler.h"
#include "player/document/vocabulary.h"

#include "core/veskuri.h"

#include "errorlogtail.h"

#include "svg/udom/svgelement.h"

#include <QDir>
#include <QFileInfo>

using namespace tagstest;

namespace {

// A view that records onShow.
class ShowProbe : public View
{
public:
    void onShow() override { ++shows; }
    int shows = 0;
};

Handler *emptyHandler(const QString &event)
{
    auto *handler = new Handler;
    handler->setName(TAG_HANDLER);
    handler->setAttribute(ATTR_EVENT, event);
    return handler;
}

QString contentDir()
{
    return QStringLiteral(VESK_CONTENT_DIR);
}

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The demo's skins for one test: skin files from content/skins/default, the style
// root content/skins, and the default sheet worked out afresh; all as before
// afterwards.
class DemoSkinTest : public ::testing::Test
{
protected:
    DemoSkinTest()
        : mResources("SARN_RESOURCE_PATH", contentDir().toLocal8Bit().constData()),
          mStyleBefore(VeskUri::mAuthorityStylePath), mDefaultBefore(View::mDefaultCssFile)
    {
        GlobalContext::getContext()->initSkinPath();
        VeskUri::mAuthorityStylePath = contentDir() + QStringLiteral("/skins");
        View::mDefaultCssFile.clear();
    }
    ~DemoSkinTest() override
    {
        VeskUri::mAuthorityStylePath = mStyleBefore;
        View::mDefaultCssFile = mDefaultBefore;
    }

    static QString demoSheet() { return canonical(contentDir() + QStringLiteral("/skins/default/default.css")); }

    // A view whose document lives in dir, opened with a URI of the scheme, with a
    // "meta" child holding the entries.
    static View *viewIn(const QString &dir, const std::vector<std::pair<QString, QString>> &entries,
                        const char *scheme = "file:")
    {
        auto *view = new View;
        view->setName(QStringLiteral("view"));
        view->setDocumentUri(VeskUri(QLatin1String(scheme) + dir + QStringLiteral("/view.xml")));
        if (!entries.empty()) {
            Tag *meta = Tag::createTag();
            meta->setName(QStringLiteral("meta"));
            view->addChild(meta);
            for (const auto &entry : entries) {
                Tag *child = Tag::createTag();
                child->setName(entry.first);
                if (!entry.second.isNull())
                    child->setAttribute(ATTR_URI, entry.second);
                meta->addChild(child);
            }
        }
        return view;
    }

private:
    struct SkinPathRestorer
    {
        ~SkinPathRestorer() { GlobalContext::getContext()->initSkinPath(); }
    };
    SkinPathRestorer mRestorer;
    vesktest::ScopedEnv mResources;
    widgettest::CanvasFixture mCanvas;
    QString mStyleBefore;
    QString mDefaultBefore;
};

} // namespace

TEST(View, TitleIsTheEvaluatedLabelAndNullWithoutOne)
{
    View view;
    EXPECT_TRUE(view.getTitle().isNull());
    view.setAttribute(QStringLiteral("label"), QStringLiteral("Main menu"));
    EXPECT_EQ(view.getTitle(), QStringLiteral("Main menu"));
}

TEST(View, ShowRunsOnShowFirstOtherEventsDoNot)
{
    std::unique_ptr<ShowProbe, void (*)(Tag *)> view(new ShowProbe, Tag::discard);
    view->setName(QStringLiteral("view"));
    EXPECT_FALSE(view->executeHandler(EVENT_SHOW));
    EXPECT_EQ(view->shows, 1);
    view->addChild(emptyHandler(EVENT_SHOW));
    EXPECT_TRUE(view->executeHandler(EVENT_SHOW));
    EXPECT_EQ(view->shows, 2);
    EXPECT_FALSE(view->executeHandler(EVENT_INIT));
    EXPECT_EQ(view->shows, 2);
    // The two-argument form is Tag's, without onShow.
    EXPECT_TRUE(view->executeHandler(EVENT_SHOW, false));
    EXPECT_EQ(view->shows, 2);
}

TEST(View, OtherNamesAnswerAsTheVisibleTagsTable)
{
    View view;
    const struct
    {
        const char *name;
        unsigned int types;
    } cases[] = {{"generatedScript", VARIANT_TYPE_STRING}, {"getElementById", VARIANT_TYPE_METHOD},
                 {"refresh", VARIANT_TYPE_METHOD},        {"commitTag", VARIANT_TYPE_METHOD},
                 {"class", VARIANT_TYPE_STRING},          {"cssclass", VARIANT_TYPE_STRING},
                 {"label", VARIANT_TYPE_INVALID}};
    for (const auto &c : cases)
        EXPECT_EQ(view.getSupportedTypes(QString::fromLatin1(c.name)), c.types) << c.name;
    // Methods of the table run through callNative.
    EXPECT_EQ(view.callNative(QStringLiteral("refresh"), 0, nullptr).type(), VARIANT_TYPE_NULL);
    // Only "generatedScript" is a property of the view's own.
    EXPECT_EQ(view.getNativeProperty(QStringLiteral("class")).type(), VARIANT_TYPE_INVALID);
}

TEST_F(DemoSkinTest, AViewWithoutMetaLoadsOnlyTheDefaultSheet)
{
    std::unique_ptr<View, void (*)(Tag *)> view(viewIn(QDir::tempPath(), {}), Tag::discard);
    EXPECT_EQ(View::mDefaultCssFile, demoSheet());
    view->processImports();
    EXPECT_EQ(view->getCSS()->searchOrder(), QStringList{demoSheet()});
}

TEST_F(DemoSkinTest, MetaStylesLoadRelativeToTheDocumentAndMissingOnesAreLogged)
{
    vesktest::ScratchDir dir;
    const QString own = canonical(dir.write(QStringLiteral("doc/own.css"), "view { a: own }"));
    const QString shared = canonical(dir.write(QStringLiteral("shared.css"), "view { b: shared }"));
    std::unique_ptr<View, void (*)(Tag *)> view(
        viewIn(dir.path() + QStringLiteral("/doc"),
               {{QStringLiteral("style"), QStringLiteral("own.css")},
                {QStringLiteral("style"), QString()},
                {QStringLiteral("style"), QStringLiteral("")},
                {QStringLiteral("style"), QStringLiteral("absent.css")},
                {QStringLiteral("other"), QStringLiteral("ignored.css")},
                {QStringLiteral("style"), QStringLiteral("file:") + dir.path() + QStringLiteral("/shared.css")}}),
        Tag::discard);
    ErrorLogTail log;
    view->processImports();
    const QByteArray lines = log.text();
    const QByteArray absent =
        ("Couldn't load CSS file file:" + dir.path() + "/doc/absent.css").toLocal8Bit();
    EXPECT_TRUE(lines.contains(absent)) << lines.constData();
    EXPECT_FALSE(lines.contains("ignored.css")) << lines.constData();
    // Each at the front of the queue: the default sheet is parsed last.
    EXPECT_EQ(view->getCSS()->searchOrder(), (QStringList{demoSheet(), own, shared}));
    EXPECT_EQ(view->getAttribute(QStringLiteral("a"), true), QStringLiteral("own"));
    EXPECT_EQ(view->getAttribute(QStringLiteral("b"), true), QStringLiteral("shared"));
}

// Relative references of a "view:" document go under the old URI root, but a view's
// own imports are those beside its document, however the view was opened.
TEST_F(DemoSkinTest, RelativeImportsComeFromTheViewsOwnFolderForEveryScheme)
{
    vesktest::ScratchDir dir;
    const QString own = canonical(dir.write(QStringLiteral("doc/own.css"), "view { a: own }"));
    dir.write(QStringLiteral("root/own.css"), "view { a: root }");
    const QString rootBefore = VeskUri::mOldUriRootPath;
    VeskUri::mOldUriRootPath = dir.path() + QStringLiteral("/root");
    for (const char *scheme : {"file:", "view:"}) {
        SCOPED_TRACE(scheme);
        std::unique_ptr<View, void (*)(Tag *)> view(
            viewIn(dir.path() + QStringLiteral("/doc"), {{QStringLiteral("style"), QStringLiteral("own.css")}},
                   scheme),
            Tag::discard);
        view->processImports();
        EXPECT_EQ(view->getCSS()->searchOrder(), (QStringList{demoSheet(), own}));
        EXPECT_EQ(view->getAttribute(QStringLiteral("a"), true), QStringLiteral("own"));
    }
    VeskUri::mOldUriRootPath = rootBefore;
}

TEST_F(DemoSkinTest, TheDefaultSheetIsSharedAndWorkedOutOnlyWhileEmpty)
{
    View first;
    EXPECT_EQ(View::mDefaultCssFile, demoSheet());
    VeskUri::mAuthorityStylePath = QDir::tempPath();
    View second;
    EXPECT_EQ(View::mDefaultCssFile, demoSheet());
}

TEST_F(DemoSkinTest, TheBaseUriIsWorkedOutOnce)
{
    View view;
    view.setDocumentUri(VeskUri(QStringLiteral("file:/flows/main/Menu.xml")));
    EXPECT_EQ(view.getBaseUri().mUri, QStringLiteral("file:/flows/main"));
    view.setDocumentUri(VeskUri(QStringLiteral("file:/elsewhere/Other.xml")));
    EXPECT_EQ(view.getBaseUri().mUri, QStringLiteral("file:/flows/main"));
}

TEST_F(DemoSkinTest, TheViewsWidgetIsTheDemoSkinWithItsTitle)
{
    std::unique_ptr<View, void (*)(Tag *)> view(viewIn(QDir::tempPath(), {}), Tag::discard);
    view->setAttribute(QStringLiteral("label"), QStringLiteral("Main menu"));
    view->processImports();
    SVGWidget *widget = view->getWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->mFileName, QByteArray("view/view.svg"));
    const NodeRef<SVGDocument> document = widget->getDocument();
    ASSERT_NE(document, nullptr);
    SVGElement *title = document->getElementById("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(QString::fromUtf16(title->getTextContent()), QStringLiteral("Main menu"));
    SVGNode::deleteRef(title);
}
