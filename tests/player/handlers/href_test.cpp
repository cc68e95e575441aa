// Handlers and hrefs: which of its children a handler follows, the parameter texts
// that an href writes into the player's view context (and that they carry every
// value across unchanged), the set-up script, the start-flow flag, back navigation,
// empty and relative URIs, and the script literals the texts are made of.
#include "player/document/dombuilder.h"
#include "player/handlers/handler.h"
#include "player/handlers/href.h"
#include "player/document/scriptliteral.h"
#include "player/document/vocabulary.h"

#include "core/veskuri.h"

#include "capture.h"
#include "document/documentmodel_support.h"

#include <memory>

using doctest::DocumentModelTest;
using doctest::Tree;

namespace {

class HrefTest : public DocumentModelTest
{
protected:
    void SetUp() override
    {
        DocumentModelTest::SetUp();
        eval(QStringLiteral("var ran = '';"));
    }

    // The document's tree; the test fails when it does not build.
    Tree build(const QByteArray &document)
    {
        Tree tree(DOMBuilder::makeDOM(mScratch.write(QStringLiteral("doc.xml"), document)));
        EXPECT_TRUE(tree) << document.constData();
        return tree;
    }

    // A view whose button "b" has the given handler body for "select".
    Tree buttonWithHandler(const QByteArray &handlerBody)
    {
        return build("<view id=\"v\"><button id=\"b\"><handler event=\"select\">" + handlerBody +
                     "</handler></button></view>");
    }

    static Tag *button(const Tree &tree) { return tree->findChildById(QStringLiteral("b")); }

    // A parameter text of the view context: its text, "<null>" for a null string,
    // "<unset>" when the context does not hold a string under the name.
    QString parameterText(const QString &name) const
    {
        const variant value = mLink->viewContext()->getNativeProperty(name);
        if (value.type() != VARIANT_TYPE_STRING)
            return QStringLiteral("<unset>");
        return value.text().isNull() ? QStringLiteral("<null>") : value.text();
    }

    static QString ran() { return eval(QStringLiteral("ran")).text(); }

    vesktest::ScratchDir mScratch;
};

} // namespace

TEST_F(HrefTest, ParameterTextsFollowTheNamesValuesResultsAndContexts)
{
    struct Case
    {
        const char *what;
        const char *parameters;
        const char *in;
        const char *out;
        const char *nativeIn;
        const char *nativeOut;
    };
    const Case cases[] = {
        {"a literal in, an expression in and out",
         R"(<setProperty name="x" value="abc"/><setProperty name="y" value="$a.b" result="r"/>)",
         "view._nextView.x=\"abc\";\nview._nextView.y=a.b;\n", "view.r=view._nextView.y;\n",
         "\"abc\",a.b,", "view.r"},
        {"another context", R"(<setProperty name="n" value="$7" context="flow" result="m"/>)",
         "flow._nextView.n=7;\n", "flow.m=flow._nextView.n;\n", "7,", "flow.m"},
        {"an empty context is the view",
         R"(<setProperty name="n" context="" result="m"/>)", "<null>",
         "view.m=view._nextView.n;\n", "<null>", "view.m"},
        {"a parameter without a name ends the list",
         R"(<setProperty name="a" value="1"/><setProperty value="2"/><setProperty name="c" value="3"/>)",
         "view._nextView.a=\"1\";\n", "<null>", "\"1\",", "<null>"},
        {"an empty name ends the list too",
         R"(<setProperty name="a" value="1"/><setProperty name="$''" value="2"/><setProperty name="c" value="3"/>)",
         "view._nextView.a=\"1\";\n", "<null>", "\"1\",", "<null>"},
        {"an empty result takes nothing back",
         R"(<setProperty name="n" value="1" result=""/><setProperty name="m" result="got"/>)",
         "view._nextView.n=\"1\";\n", "view.got=view._nextView.m;\n", "\"1\",", "view.got"},
        {"neither value nor result contributes nothing", R"(<setProperty name="a"/>)", "<null>",
         "<null>", "<null>", "<null>"},
        {"the name is evaluated", R"(<setProperty name="$'p' + 2" value="v"/>)",
         "view._nextView.p2=\"v\";\n", "<null>", "\"v\",", "<null>"},
        {"quotes, backslashes and line breaks stay inside the literal",
         R"(<setProperty name="q" value="say &quot;hi&quot; \ now&#10;later"/>)",
         "view._nextView.q=\"say \\\"hi\\\" \\\\ now\\nlater\";\n", "<null>",
         "\"say \\\"hi\\\" \\\\ now\\nlater\",", "<null>"},
        {"an empty value is the empty string",
         R"(<setProperty name="e" value=""/><setProperty name="f" value="$"/>)",
         "view._nextView.e=\"\";\nview._nextView.f=\"\";\n", "<null>", "\"\",\"\",", "<null>"},
        // Names, contexts and results are pasted in as code: anything but script
        // names would break the texts or run code of its own. Such a parameter is
        // left out (a result alone: nothing is taken back); the others stand.
        {"a name that is no script name is left out",
         R"(<setProperty name="x=1;ran+='in';var y" value="1"/><setProperty name="2a" value="2"/>)"
         R"(<setProperty name="if" value="3"/><setProperty name="ok" value="4"/>)",
         "view._nextView.ok=\"4\";\n", "<null>", "\"4\",", "<null>"},
        {"a context that is no script name is left out",
         R"(<setProperty name="a" value="1" context="ran+='in';view"/>)"
         R"(<setProperty name="b" value="2" context="flow.sub" result="r"/>)",
         "flow.sub._nextView.b=\"2\";\n", "flow.sub.r=flow.sub._nextView.b;\n", "\"2\",",
         "flow.sub.r"},
        {"a result that is no script name takes nothing back",
         R"(<setProperty name="a" value="1" result="r;ran+='out'"/><setProperty name="b" result="x.y"/>)"
         R"(<setProperty name="c" result="x..y"/>)",
         "view._nextView.a=\"1\";\n", "view.x.y=view._nextView.b;\n", "\"1\",", "view.x.y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mLink->setViewContext(true);
        Tree tree = build(QByteArray("<href uri=\"view:x.xml\">") + c.parameters + "</href>");
        auto *href = dynamic_cast<Href *>(tree.get());
        ASSERT_NE(href, nullptr);
        href->setProperties();
        EXPECT_EQ(parameterText(VC_CALL_PARAMS), QString::fromUtf8(c.in));
        EXPECT_EQ(parameterText(VC_RETURN_PARAMS), QString::fromUtf8(c.out));
        EXPECT_EQ(parameterText(VC_NATIVE_CALL_PARAMS), QString::fromUtf8(c.nativeIn));
        EXPECT_EQ(parameterText(VC_NATIVE_RETURN_PARAMS), QString::fromUtf8(c.nativeOut));
    }
}

TEST_F(HrefTest, EveryLiteralValueReachesTheNextViewUnchanged)
{
    // Each of these used to break the whole parameter script (every parameter lost)
    // or to run as code of its own.
    Tree tree = build(R"(<href uri="view:x.xml">
        <setProperty name="quote" value="say &quot;hi&quot;"/>
        <setProperty name="slash" value="C:\dir\"/>
        <setProperty name="lines" value="one&#10;two&#13;three"/>
        <setProperty name="code" value="&quot;; ran = 'injected'; &quot;"/>
        <setProperty name="empty" value=""/>
        <setProperty name="wide" value="½ café"/>
        <setProperty name="plain" value="abc"/>
      </href>)");
    dynamic_cast<Href *>(tree.get())->setProperties();
    eval(QStringLiteral("var view = { _nextView: {} };"));
    eval(parameterText(VC_CALL_PARAMS));

    const QList<Tag *> parameters = tree->findChildTags("setProperty");
    ASSERT_EQ(parameters.size(), 7);
    for (Tag *parameter : parameters) {
        const QString name = parameter->getAttribute(ATTR_NAME, false);
        SCOPED_TRACE(name.toStdString());
        const variant passed = eval(QStringLiteral("view._nextView.") + name);
        ASSERT_EQ(passed.type(), unsigned(VARIANT_TYPE_STRING));
        EXPECT_EQ(passed.text(), parameter->getAttributeExpr(ATTR_VALUE));
    }
    EXPECT_EQ(eval(QStringLiteral("view._nextView.quote")).text(), QStringLiteral("say \"hi\""));
    EXPECT_EQ(eval(QStringLiteral("view._nextView.lines")).text(), QStringLiteral("one\ntwo\rthree"));
    EXPECT_EQ(ran(), QString());
    eval(QStringLiteral("delete view;"));
}

TEST_F(HrefTest, ScriptStringLiteralsEscapeWhatWouldEndOrBreakThem)
{
    const struct
    {
        QString text;
        QString literal;
    } cases[] = {
        {QString(), QStringLiteral("\"\"")},
        {QStringLiteral("abc 123"), QStringLiteral("\"abc 123\"")},
        {QStringLiteral("a\"b"), QStringLiteral("\"a\\\"b\"")},
        {QStringLiteral("a\\b"), QStringLiteral("\"a\\\\b\"")},
        {QStringLiteral("a\nb\rc"), QStringLiteral("\"a\\nb\\rc\"")},
        {QStringLiteral("tab\there"), QStringLiteral("\"tab\\u0009here\"")},
        {QString::fromUtf8("é"), QStringLiteral("\"\\u00e9\"")},
        {QString(QChar(0x2028)), QStringLiteral("\"\\u2028\"")},
        {QString::fromUtf8("€"), QStringLiteral("\"\\u20ac\"")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(scriptStringLiteral(c.text), c.literal);
        // The engine reads the literal back as the text.
        EXPECT_EQ(eval(scriptStringLiteral(c.text)).text(), c.text.isNull() ? QString("") : c.text);
    }
}

TEST_F(HrefTest, AnHrefWithoutParametersLeavesTheTextsAsTheyAre)
{
    mLink->viewContext()->setNativeProperty(VC_CALL_PARAMS, variant(QStringLiteral("kept;")));
    Tree tree = build("<href uri=\"view:x.xml\"/>");
    dynamic_cast<Href *>(tree.get())->setProperties();
    EXPECT_EQ(parameterText(VC_CALL_PARAMS), QStringLiteral("kept;"));
    EXPECT_EQ(parameterText(VC_RETURN_PARAMS), QStringLiteral("<unset>"));
}

TEST_F(HrefTest, AHandlerFollowsItsHrefElseItsChoiceElseItsEval)
{
    {
        Tree tree = buttonWithHandler(R"(<eval expr="ran += 'eval'"/><href uri="view:a.xml"/>)");
        EXPECT_TRUE(button(tree)->executeHandler(EVENT_SELECT, false));
        EXPECT_EQ(mLink->mHrefs, QList<QString>{QStringLiteral("view:a.xml")});
        EXPECT_EQ(ran(), QString());
    }
    mLink->mHrefs.clear();
    {
        Tree tree = buttonWithHandler(R"(<choice target="pick">
              <href id="one" uri="view:one.xml"/><href id="two" uri="view:two.xml"/>
            </choice><eval expr="ran += 'eval'"/>)");
        for (const char *pick : {"'two'", "'one'", "'none'", "2", "null"}) {
            eval(QStringLiteral("var pick = %1;").arg(QLatin1String(pick)));
            button(tree)->executeHandler(EVENT_SELECT, false);
        }
        // Only strings that name an href navigate; the eval never runs.
        EXPECT_EQ(mLink->mHrefs,
                  (QList<QString>{QStringLiteral("view:two.xml"), QStringLiteral("view:one.xml")}));
        EXPECT_EQ(ran(), QString());
    }
    mLink->mHrefs.clear();
    {
        Tree tree = buttonWithHandler(R"(<eval expr="ran += 'eval'"/>)");
        button(tree)->executeHandler(EVENT_SELECT, false);
        button(tree)->executeHandler(EVENT_SELECT, false);
        EXPECT_EQ(ran(), QStringLiteral("evaleval"));
        EXPECT_TRUE(mLink->mHrefs.isEmpty());
    }
}

TEST_F(HrefTest, FollowingAnHrefRunsItsSetupThenWritesItsParametersThenAsks)
{
    Tree tree = buttonWithHandler(R"(<href uri="$$target" setup="ran += 's'; var target = 'view:' + ran + '.xml'; var pname = 'p' + ran.length" startFlow="$$flowFlag">
          <setProperty name="$$pname" value="v"/>
        </href>)");
    eval(QStringLiteral("var flowFlag = 'true';"));
    button(tree)->executeHandler(EVENT_SELECT, false);
    // The set-up ran before the URI and the parameter name were read.
    EXPECT_EQ(mLink->mHrefs, QList<QString>{QStringLiteral("view:s.xml newflow")});
    EXPECT_EQ(parameterText(VC_CALL_PARAMS), QStringLiteral("view._nextView.p1=\"v\";\n"));

    // The set-up runs on every navigation; only exactly "true" starts a flow.
    eval(QStringLiteral("flowFlag = 'True';"));
    button(tree)->executeHandler(EVENT_SELECT, false);
    EXPECT_EQ(mLink->mHrefs.value(1), QStringLiteral("view:ss.xml"));
    EXPECT_EQ(parameterText(VC_CALL_PARAMS), QStringLiteral("view._nextView.p2=\"v\";\n"));
}

TEST_F(HrefTest, GoingBackPassesNoParametersAndAnEmptyUriNavigatesNowhere)
{
    Tree back = buttonWithHandler(R"(<href uri="nav:back"><setProperty name="x" value="1"/></href>)");
    button(back)->executeHandler(EVENT_SELECT, false);
    EXPECT_EQ(mLink->mHrefs, QList<QString>{QStringLiteral("nav:back")});
    EXPECT_EQ(parameterText(VC_CALL_PARAMS), QStringLiteral("<unset>"));

    mLink->mHrefs.clear();
    Tree nowhere = buttonWithHandler(
        R"(<href uri="$$where" setup="ran += 'setup'"><setProperty name="x" value="1"/></href>)");
    eval(QStringLiteral("var where = '';"));
    button(nowhere)->executeHandler(EVENT_SELECT, false);
    EXPECT_TRUE(mLink->mHrefs.isEmpty());
    EXPECT_EQ(ran(), QStringLiteral("setup"));
    EXPECT_EQ(parameterText(VC_CALL_PARAMS), QStringLiteral("view._nextView.x=\"1\";\n"));

    // A URI that became empty after it was followed does not lead to its old target.
    eval(QStringLiteral("where = 'view:then.xml';"));
    button(nowhere)->executeHandler(EVENT_SELECT, false);
    eval(QStringLiteral("where = '';"));
    button(nowhere)->executeHandler(EVENT_SELECT, false);
    EXPECT_EQ(mLink->mHrefs, QList<QString>{QStringLiteral("view:then.xml")});
}

TEST_F(HrefTest, ARelativeUriTakesTheViewUriBaseOnFirstUseOnly)
{
    // A base is a folder: the relative text goes after it and a "/".
    const QString base = QStringLiteral("local://vesk/flows/a");
    mLink->viewContext()->setNativeProperty(QStringLiteral("viewUriBase"), variant(base));
    Tree tree = buttonWithHandler(R"(<href uri="$$rel"/>)");
    eval(QStringLiteral("var rel = 'Next.xml';"));
    button(tree)->executeHandler(EVENT_SELECT, false);
    EXPECT_EQ(mLink->mHrefs.value(0), QStringLiteral("local://vesk/flows/a/Next.xml"));

    // A new text later replaces the URI as written: the base is not applied again.
    eval(QStringLiteral("rel = 'Other.xml';"));
    button(tree)->executeHandler(EVENT_SELECT, false);
    EXPECT_EQ(mLink->mHrefs.value(1), QStringLiteral("Other.xml"));

    // Without a base a relative URI stays as written.
    mLink->setViewContext(true);
    Tree plain = buttonWithHandler(R"(<href uri="Plain.xml"/>)");
    button(plain)->executeHandler(EVENT_SELECT, false);
    EXPECT_EQ(mLink->mHrefs.value(2), QStringLiteral("Plain.xml"));
}

TEST_F(HrefTest, WithoutAPlayerTheRequestIsDroppedWithALogLine)
{
    PlayerLink::install(nullptr);
    Tree tree = buttonWithHandler(R"(<href uri="view:a.xml"/>)");
    vesktest::CaptureFd out(1);
    button(tree)->executeHandler(EVENT_SELECT, false);
    EXPECT_TRUE(out.text().contains("No player to follow href view:a.xml; dropped"));
}
