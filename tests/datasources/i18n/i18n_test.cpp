// The "i18n" data source: translation nodes and their text, the root's methods,
// and a change of language reaching the application's catalog.
#include "datasources/i18n/i18ndatasource.h"
#include "datasources/i18n/i18nrootnode.h"
#include "datasources/i18n/i18ntranslationnode.h"

#include "platform/phonestate/phonestate.h"
#include "platform/zapplication/zapplication.h"
#include "ui/core/globalcontext.h"

#include "player_test_support.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers an empty (not null) translation for the key "empty".
class EmptyAnswers : public QTranslator
{
public:
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return qstrcmp(sourceText, "empty") == 0 ? QStringLiteral("") : QString();
    }
    bool isEmpty() const override { return false; }
};

class I18NTest : public playertest::PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        mLiveBefore = I18NTranslationNode::liveCount();
        setLanguage(QStringLiteral("de"));
    }
    void TearDown() override
    {
        setLanguage(QStringLiteral("en"));
        EXPECT_EQ(I18NTranslationNode::liveCount(), mLiveBefore);
        PlayerTest::TearDown();
    }

    // The phone's language, taken up by the application's strings.
    void setLanguage(const QString &language)
    {
        ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("phone.language"), language));
        mRoot.callNative(QStringLiteral("languageChanged"), 0, nullptr);
    }

    variant translate(std::vector<variant> args)
    {
        return mRoot.callNative(QStringLiteral("translate"), int(args.size()), args.data());
    }
    static variant arg(const variant &node, std::vector<variant> args)
    {
        return node.nodeValue()->callNative(QStringLiteral("arg"), int(args.size()), args.data());
    }
    static QString text(const variant &node) { return node.nodeValue()->toString(); }

    I18NRootNode mRoot;
    int mLiveBefore = 0;
};

const QString kPages = QStringLiteral("%1 of %2");
const QString kPagesComment = QStringLiteral("pages");

TEST_F(I18NTest, ArgumentsFillTheMarkersOfTheTranslation)
{
    struct Case
    {
        std::vector<variant> args;
        const char *text;
    };
    const std::vector<Case> cases = {
        {{variant(3), variant(7)}, "3 von 7"},
        {{variant(7), variant(3)}, "7 von 3"},
        {{variant(QStringLiteral("50%1")), variant(QStringLiteral("x"))}, "50%1 von x"},
        {{variant(true)}, "true von %2"},
        {{variant(1), variant(2), variant(3)}, "1 von 2"},
        {{}, "%1 von %2"},
    };
    const variant node = translate({variant(kPages), variant(kPagesComment)});
    for (const Case &c : cases) {
        const variant answer = arg(node, c.args);
        EXPECT_EQ(answer.nodeValue(), node.nodeValue());
        EXPECT_EQ(text(node), QString::fromUtf8(c.text));
    }
}

// A translation may put the markers in another order than the key: each argument
// still goes to the marker of its number, wherever the translation has it.
TEST_F(I18NTest, ArgumentsFollowTheirMarkersWhenTheTranslationReordersThem)
{
    const struct
    {
        std::vector<variant> args;
        const char *text;
    } cases[] = {
        {{variant(3), variant(7)}, "7 von 3"},
        {{variant(QStringLiteral("Seite")), variant(QStringLiteral("Buch"))}, "Buch von Seite"},
        {{variant(3)}, "%2 von 3"},
    };
    {
        const variant node = translate({variant(kPages), variant(QStringLiteral("reversed"))});
        for (const auto &c : cases) {
            arg(node, c.args);
            EXPECT_EQ(text(node), QString::fromUtf8(c.text));
        }
    }
    EXPECT_EQ(playertest::eval(QStringLiteral("String(i18n.translate('%1 of %2', 'reversed').arg(3, 7))")).toString(),
              QStringLiteral("7 von 3"));
    // The script's wrapper holds its node until the collector runs.
    mLiveBefore = I18NTranslationNode::liveCount();
}

TEST_F(I18NTest, TranslateMakesNodesFromOneOrTwoStringsAndBadArgumentsOtherwise)
{
    struct Case
    {
        std::vector<variant> args;
        const char *key;
        const char *comment;
    };
    const std::vector<Case> cases = {
        {{variant(QStringLiteral("Messages")), variant(QStringLiteral("menu"))}, "Messages", "menu"},
        {{variant(QStringLiteral("Messages"))}, "Messages", ""},
        {{variant(5)}, "Bad Arguments", ""},
        {{}, "Bad Arguments", ""},
        {{variant(QStringLiteral("a")), variant(2)}, "Bad Arguments", ""},
        {{variant(QStringLiteral("a")), variant(QStringLiteral("b")), variant(QStringLiteral("c"))},
         "Bad Arguments", ""},
    };
    for (const Case &c : cases) {
        const variant node = translate(c.args);
        auto *translation = dynamic_cast<I18NTranslationNode *>(node.nodeValue());
        ASSERT_NE(translation, nullptr);
        EXPECT_EQ(translation->mKey, QString::fromUtf8(c.key));
        EXPECT_EQ(translation->mComment, QString::fromUtf8(c.comment));
        EXPECT_FALSE(translation->mComment.isNull());
        EXPECT_EQ(translation->mArgCount, 0);
    }
    EXPECT_EQ(text(translate({variant(QStringLiteral("Messages"))})), QStringLiteral("Nachrichten"));
}

TEST_F(I18NTest, UntranslatedAndEmptyTranslationsFallBackUnfilled)
{
    // Not in the catalog: the key as Qt gives it back, filled; non-Latin-1 text survives.
    const QString name = QString::fromUtf8("Kalender \xe6\x97\xa5\xe6\x9c\xac %1");
    const variant untranslated = translate({variant(name)});
    arg(untranslated, {variant(2)});
    EXPECT_EQ(text(untranslated), QString::fromUtf8("Kalender \xe6\x97\xa5\xe6\x9c\xac 2"));

    EmptyAnswers empty;
    QCoreApplication::installTranslator(&empty);
    const variant withComment = translate({variant(QStringLiteral("empty")), variant(QStringLiteral("%1 note"))});
    arg(withComment, {variant(1)});
    EXPECT_EQ(text(withComment), QStringLiteral("%1 note"));
    const variant withoutComment = translate({variant(QStringLiteral("empty"))});
    EXPECT_EQ(text(withoutComment), QStringLiteral("empty"));
    QCoreApplication::removeTranslator(&empty);
}

TEST_F(I18NTest, TheNodesScriptFaceIsArgAndStringTypedReadsThatAnswerNothing)
{
    const variant node = translate({variant(QStringLiteral("Messages"))});
    Node *n = node.nodeValue();
    EXPECT_EQ(n->getName(), QStringLiteral("i18nTranslationNode"));
    EXPECT_EQ(n->getSupportedTypes(QStringLiteral("arg")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(n->getSupportedTypes(QStringLiteral("anything")), unsigned(VARIANT_TYPE_STRING));
    EXPECT_EQ(n->getNativeProperty(QStringLiteral("anything")).type(), VARIANT_TYPE_INVALID);
    EXPECT_FALSE(n->setNativeProperty(QStringLiteral("anything"), variant(QStringLiteral("x"))));
    EXPECT_EQ(n->callNative(QStringLiteral("other"), 0, nullptr).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(n->getChildCount(), 0);

    EXPECT_EQ(mRoot.getName(), QStringLiteral("I18NRootNode"));
    for (const char *method : {"translate", "languageChanged", "setLanguage"})
        EXPECT_EQ(mRoot.getSupportedTypes(QString::fromLatin1(method)), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(mRoot.getSupportedTypes(QStringLiteral("translation")), unsigned(VARIANT_TYPE_INVALID));
    EXPECT_EQ(mRoot.getNativeProperty(QStringLiteral("translate")).type(), VARIANT_TYPE_INVALID);
    variant language(QStringLiteral("en"));
    EXPECT_EQ(mRoot.callNative(QStringLiteral("setLanguage"), 1, &language).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(text(node), QStringLiteral("Nachrichten"));
    EXPECT_EQ(mRoot.getSupportedTypes(QStringLiteral("setLanguage")), unsigned(VARIANT_TYPE_METHOD));
}

TEST_F(I18NTest, NodeArgumentsContributeTheirTextAndCyclesAreBrokenAtArg)
{
    const variant inner = translate({variant(QStringLiteral("Messages"))});
    const variant outer = translate({variant(QStringLiteral("from %1 to %2"))});
    arg(outer, {inner, variant(QStringLiteral("Bob"))});
    EXPECT_EQ(text(outer), QStringLiteral("von Nachrichten bis Bob"));

    {
        // A node given itself keeps its text of the moment.
        variant self = translate({variant(kPages), variant(kPagesComment)});
        arg(self, {variant(1), variant(2)});
        arg(self, {self, variant(3)});
        EXPECT_EQ(text(self), QStringLiteral("1 von 2 von 3"));
        // Two nodes given each other: the second keeps the first's text.
        variant a = translate({variant(kPages), variant(kPagesComment)});
        variant b = translate({variant(QStringLiteral("from %1 to %2"))});
        arg(a, {b, variant(QStringLiteral("a"))});
        arg(b, {a, variant(QStringLiteral("b"))});
        EXPECT_EQ(text(b), QStringLiteral("von von %1 bis %2 von a bis b"));
    }
    // Everything the block made is gone (checked against the count in TearDown).
    EXPECT_EQ(I18NTranslationNode::liveCount(), mLiveBefore + 2);
}

TEST_F(I18NTest, DeeplyNestedNodeArgumentsGiveTheirKeys)
{
    variant chain = translate({variant(QStringLiteral("from %1 to %2"))});
    arg(chain, {variant(QStringLiteral("start")), variant(QStringLiteral("end"))});
    for (int i = 0; i < 12; ++i) {
        variant next = translate({variant(QStringLiteral("from %1 to %2"))});
        arg(next, {chain, variant(i)});
        chain = next;
    }
    const QString result = text(chain);
    // Eight levels are filled; the ninth shows its key.
    EXPECT_TRUE(result.startsWith(QStringLiteral("von von von von von von von von from %1 to %2 bis 4")))
        << result.toStdString();
    EXPECT_TRUE(result.endsWith(QStringLiteral("bis 11")));
}

// Nested nodes whose text repeats its marker grow tenfold at each level: the filled
// text stops at the length limit (one log line) instead of growing to a hundred
// million characters.
TEST_F(I18NTest, TheFilledTextEndsAtTheLengthLimit)
{
    const QString tenMarkers = QStringLiteral("%1").repeated(10);
    variant chain = translate({variant(tenMarkers)});
    arg(chain, {variant(QStringLiteral("0123456789"))});
    for (int i = 0; i < 7; ++i) {
        variant next = translate({variant(tenMarkers)});
        arg(next, {chain});
        chain = next;
    }
    testing::internal::CaptureStderr();
    const QString result = text(chain);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.size(), I18NTextNode::kMaxTextLength);
    EXPECT_TRUE(result.startsWith(QStringLiteral("01234567890123456789")));
    // Logged once in the process: another test may have met the limit first.
    EXPECT_TRUE(log.empty() || log.find("i18n: a filled text longer than 65536") != std::string::npos) << log;
}

TEST_F(I18NTest, LanguageChangedReloadsTheCatalogAndForgetsTheHostingsLanguage)
{
    ZApplication *app = mPlayer->getApp();
    const variant node = translate({variant(kPages), variant(kPagesComment)});
    arg(node, {variant(3), variant(7)});
    EXPECT_EQ(text(node), QStringLiteral("3 von 7"));
    EXPECT_EQ(GlobalContext::getContext()->languageCode(), QByteArray("de"));

    const int loads = app->loadStringCount();
    ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("phone.language"), QStringLiteral("en")));
    // The state alone changes nothing until the script reports the change.
    EXPECT_EQ(text(node), QStringLiteral("3 von 7"));
    EXPECT_EQ(GlobalContext::getContext()->languageCode(), QByteArray("de"));
    EXPECT_EQ(playertest::eval(QStringLiteral("String(i18n.languageChanged())")).toString(),
              QStringLiteral("null"));
    EXPECT_EQ(app->loadStringCount(), loads + 1);
    EXPECT_TRUE(app->loadedCatalog().endsWith(QStringLiteral("/en.catalog")));
    EXPECT_EQ(text(node), QStringLiteral("3 of 7"));
    EXPECT_EQ(GlobalContext::getContext()->languageCode(), QByteArray("en"));

    // A language without a catalog shows the keys.
    setLanguage(QStringLiteral("fr"));
    EXPECT_TRUE(app->loadedCatalog().isEmpty());
    EXPECT_EQ(text(translate({variant(QStringLiteral("Messages"))})), QStringLiteral("Messages"));
}

TEST_F(I18NTest, ScriptsTranslateAndFillInOneExpression)
{
    EXPECT_EQ(playertest::eval(QStringLiteral("String(i18n.translate('%1 of %2', 'pages').arg(3, 7))")).toString(),
              QStringLiteral("3 von 7"));
    EXPECT_EQ(playertest::eval(QStringLiteral("String(i18n.translate(5))")).toString(),
              QStringLiteral("Bad Arguments"));
    // The scripts' wrappers hold their nodes until the collector runs.
    mLiveBefore = I18NTranslationNode::liveCount();
}

} // namespace
