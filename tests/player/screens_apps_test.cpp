// The flow "apps" as a person sees it, started on its list of the folder "Tools":
// a Java application's details (vendor, version, size, storage, signer), its move to
// the memory card (the storage line), its permission groups, a choice of higher risk
// and the warning before it, and "Delete" taking it off the list. The registry and
// the Java store are the copies in the player's folder, so the actions write them.
#include "demo_display.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

// The player on the list of "Tools", its actions writing the copies of the demo's
// registry and Java store.
void startOnTheApplications(DemoOnDisplay &demo)
{
    demo.environment().insert(QStringLiteral("VESK_APP_REGISTRY"), demo.contentDir() + QStringLiteral("/appregistry.json"));
    demo.environment().insert(QStringLiteral("VESK_JAVA_STORE"), demo.contentDir() + QStringLiteral("/javastore.json"));
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/apps/Apps.xml")));
    EXPECT_LE(demo.waitForScreen("apps-list", kTolerance), kTolerance);
}

// The Java store's record of Snake, as the player left it.
QJsonObject snakeRecord(const DemoOnDisplay &demo)
{
    QFile store(demo.contentDir() + QStringLiteral("/javastore.json"));
    if (!store.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(store.readAll()).object().value(QStringLiteral("1")).toObject();
}

// Whether the player printed the lines in this order (other lines may come between).
bool printedInOrder(const QByteArray &out, std::initializer_list<const char *> lines)
{
    int from = 0;
    for (const char *line : lines) {
        from = out.indexOf(QByteArray(line) + '\n', from);
        if (from < 0)
            return false;
    }
    return true;
}

void press(DemoOnDisplay &demo, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        demo.press(key);
}

} // namespace

TEST(AppsScreensOnADisplay, DetailsMoveToTheCardPermissionsAndTheHigherRiskWarning)
{
    DemoOnDisplay demo(24);
    startOnTheApplications(demo);
    if (HasFatalFailure())
        return;
    // Snake, the fourth of "Tools".
    press(demo, {"Down", "Down", "Down", "Return"});
    EXPECT_LE(demo.waitForScreen("apps-details", kTolerance), kTolerance);
    // Options, "Move to card": the storage line follows the store.
    press(demo, {"F11", "Return"});
    EXPECT_LE(demo.waitForScreen("apps-details-card", kTolerance), kTolerance);
    EXPECT_EQ(snakeRecord(demo).value(QStringLiteral("device")).toInt(), 2);
    // The soft key "Permissions": the groups, "Network" first at "Always Ask".
    demo.press("F9");
    EXPECT_LE(demo.waitForScreen("apps-permissions", kTolerance), kTolerance);
    // Network's policies, the current one focused; "Ask Once Per Application" is of
    // higher risk than "Always Ask": the warning, and nothing stored yet.
    demo.press("Return");
    EXPECT_LE(demo.waitForScreen("apps-policy", kTolerance), kTolerance);
    press(demo, {"Up", "Return"});
    EXPECT_LE(demo.waitForScreen("apps-risk", kTolerance), kTolerance);
    EXPECT_EQ(snakeRecord(demo).value(QStringLiteral("policies")).toArray().at(1).toInt(), 1);
    // "Allow" stores it and returns to the groups, which show it.
    demo.press("F9");
    EXPECT_LE(demo.waitForScreen("apps-permissions-allowed", kTolerance), kTolerance);
    EXPECT_EQ(snakeRecord(demo).value(QStringLiteral("policies")).toArray().at(1).toInt(), 0);
    const QByteArray out = demo.output();
    EXPECT_TRUE(printedInOrder(out, {"Details: Vendor VESK, Version 1.0, Size 1024K, Storage Phone, Signer VESK Demo Signer",
                                     "Details: MoveToCard",
                                     "Details: Vendor VESK, Version 1.0, Size 1024K, Storage Memory Card, Signer VESK Demo Signer",
                                     "Permissions: Network Always Ask", "Policy: Network is Always Ask",
                                     "Policy: Ask Once Per Application for Network: HigherRisk",
                                     "Risk: Ask Once Per Application for Network: OK",
                                     "Permissions: Network Ask Once Per Application"}))
        << out.constData();
}

TEST(AppsScreensOnADisplay, DeleteTakesTheJavaApplicationOffTheList)
{
    DemoOnDisplay demo(24);
    startOnTheApplications(demo);
    if (HasFatalFailure())
        return;
    // Options, "Delete" on Snake: the registry drops it and marks "Tools" changed.
    press(demo, {"Down", "Down", "Down", "F11", "Down", "Return"});
    EXPECT_LE(demo.waitForScreen("apps-list-deleted", kTolerance), kTolerance);
    EXPECT_TRUE(snakeRecord(demo).isEmpty());
    const QByteArray out = demo.output();
    EXPECT_TRUE(printedInOrder(out, {"Apps: Calculator, Clock, Notes, Snake", "Apps: Delete snake",
                                     "Apps: the registry changed Tools", "Apps: Calculator, Clock, Notes"}))
        << out.constData();
}
