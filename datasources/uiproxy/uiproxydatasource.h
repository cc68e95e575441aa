#pragma once
// The data source "uiproxy": where the player's native URIs go. The player turns
// "native://browser/open" into the script call uiproxy.browser.open(...) (see
// Player::processNativeURI), so the source publishes groups of methods under its
// root.
//
// This is a recording stand-in until the launching of applications and the browser
// exists: every name under the root is a group, every name under a group a method,
// and a call is recorded and answered with its own text:
//
//   view.r = uiproxy.browser.open("http://x", 2);
//   // recorded: "uiproxy browser.open(\"http://x\",2)"; view.r is browser.open("http://x",2)
//
// Calls are recorded through platformRecord (the platform log, and the file named
// by VESK_PLATFORM_RECORD); the most recent ones are also kept in the process
// (recordedCalls) for tests.
#include "datasources/frame/datasourceframe.h"

#include <QStringList>

class UIProxyDataSource : public FramedDataSource<UIProxyDataSource, RootPath::EmptyOnly>
{
public:
    UIProxyDataSource();
    ~UIProxyDataSource() override;

    // The root of "" (made on the first call and kept); any other path: VARIANT_NULL.
    static Node *makeRoot();

    // The most recent calls of this process ("group.method(arguments)"), oldest
    // first.
    static QStringList recordedCalls();
    static void clearRecordedCalls();
};

using UIProxyDataSourceModule = DataSourceModule<UIProxyDataSource>;
