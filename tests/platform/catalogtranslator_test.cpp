// Translation catalogs: the line format, its escapes and its failures, and the
// catalog answering QCoreApplication::translate.
#include "catalogtranslator.h"

#include "capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(CatalogTranslator, ReadsLinesEscapesAndTheLastLineOfATriple)
{
    CatalogTranslator catalog;
    catalog.loadBytes("QObject\tMessages\t\tNachrichten\n"
                      "QObject\tMessages\tmenu\tMitteilungen\r\n"
                      "QObject\tTab\\there\t\tTab\\tda\\\\\n"
                      "QObject\tContacts\t\tKontakte (alt)\n"
                      "QObject\tContacts\t\tKontakte\n"
                      "QObject\tExtra\t\tmit\tTab\n"
                      "QObject\tEmpty\t\t\n"
                      "three\tfields\tonly\n"
                      "\n"
                      "no tabs at all\n"
                      "QObject\tLast\t\tohne Zeilenende");
    struct Case
    {
        const char *key;
        const char *comment;
        const char *text; // null: not in the catalog
    };
    const Case cases[] = {
        {"Messages", "", "Nachrichten"},
        {"Messages", "menu", "Mitteilungen"},
        {"Tab\there", "", "Tab\tda\\"},
        {"Contacts", "", "Kontakte"},
        {"Extra", "", "mit\tTab"},
        {"Empty", "", nullptr},
        {"Last", "", "ohne Zeilenende"},
        {"Messages", "other", nullptr},
    };
    for (const Case &c : cases) {
        const QString found = catalog.lookup(QStringLiteral("QObject"), QString::fromUtf8(c.key),
                                             QString::fromUtf8(c.comment));
        if (c.text)
            EXPECT_EQ(found, QString::fromUtf8(c.text)) << c.key;
        else
            EXPECT_TRUE(found.isNull()) << c.key;
    }
    EXPECT_EQ(catalog.malformedLines(), 2);
    EXPECT_EQ(catalog.count(), 6);
}

TEST(CatalogTranslator, FieldsThatShareTextDoNotMeet)
{
    CatalogTranslator catalog;
    catalog.loadBytes("ab\tc\t\tfirst\na\tbc\t\tsecond\na\tb\tc\tthird\n");
    EXPECT_EQ(catalog.lookup(QStringLiteral("ab"), QStringLiteral("c"), QString()), QStringLiteral("first"));
    EXPECT_EQ(catalog.lookup(QStringLiteral("a"), QStringLiteral("bc"), QString()), QStringLiteral("second"));
    EXPECT_EQ(catalog.lookup(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), QStringLiteral("third"));
}

TEST(CatalogTranslator, AnswersTheApplicationsTranslateAndNothingForOtherKeys)
{
    vesktest::ScratchDir dir;
    const QString path = dir.write(QStringLiteral("de.catalog"),
                                   "QObject\tMessages\t\tNachrichten\nQObject\tGr\xc3\xbc\xc3\x9f""e\t\tGr\xc3\xbc\xc3\x9f""e!\n");
    CatalogTranslator catalog;
    ASSERT_TRUE(catalog.loadFile(path));
    QCoreApplication::installTranslator(&catalog);
    EXPECT_EQ(QCoreApplication::translate("QObject", "Messages"), QStringLiteral("Nachrichten"));
    EXPECT_EQ(QCoreApplication::translate("QObject", "Gr\xc3\xbc\xc3\x9f""e"), QString::fromUtf8("Gr\xc3\xbc\xc3\x9f""e!"));
    EXPECT_EQ(QCoreApplication::translate("QObject", "Contacts"), QStringLiteral("Contacts"));
    EXPECT_EQ(QCoreApplication::translate("Other", "Messages"), QStringLiteral("Messages"));
    QCoreApplication::removeTranslator(&catalog);

    EXPECT_FALSE(catalog.loadFile(dir.path() + QStringLiteral("/missing.catalog")));
    EXPECT_TRUE(catalog.isEmpty());
}

} // namespace
