#pragma once
// What the UI tag tests share: a canvas for the widgets, the skin directory of the
// tag fixtures (tests/fixtures/tags/skins/default), a view with the fixtures' style
// sheet, and tags that record what runs on them.
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/models/tagdm.h"
#include "ui/tags/uitag.h"
#include "ui/tags/view.h"

#include "player/css/css.h"

#include "capture.h"
#include "scoped_env.h"
#include "widget_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tagstest {

using Log = std::vector<std::string>;

// Records handler runs into a shared log.
struct HandlerProbe
{
    Log *log = nullptr;
    std::string name;
    bool handles = false;

    bool recordHandler(const QString &event, bool defer)
    {
        if (log)
            log->push_back("handler " + name + " " + event.toStdString() + (defer ? " deferred" : ""));
        return handles;
    }
    void note(const char *what)
    {
        if (log)
            log->push_back(std::string(what) + " " + name);
    }
};

// A visible tag of the given element name that records its refresh, reload, commit,
// handler runs and timeouts.
class ProbeTag : public UITag, public HandlerProbe
{
public:
    explicit ProbeTag(const char *element, const char *probeName = "")
    {
        setName(QString::fromLatin1(element));
        name = probeName;
    }
    void refreshTag() override
    {
        note("refresh");
        if (existingWidget() && isDirty())
            ++updates;
        UITag::refreshTag();
    }
    void reloadTag() override
    {
        note("reload");
        ++reloads;
        UITag::reloadTag();
    }
    void commitTag() override
    {
        note("commit");
        UITag::commitTag();
    }
    bool executeHandler(const QString &event, bool defer) override { return recordHandler(event, defer); }
    void onTimeOut() override { ++timeouts; }

    int updates = 0;
    int reloads = 0;
    int timeouts = 0;
};

// A plain (not visible) tag that records handler runs.
class PlainProbe : public Tag, public HandlerProbe
{
public:
    explicit PlainProbe(const char *probeName) { name = probeName; }
    bool executeHandler(const QString &event, bool defer) override { return recordHandler(event, defer); }
};

// A view named "view" whose style sheet is the fixtures' classes.css; deleted with
// its tags.
struct ViewTree
{
    ViewTree()
    {
        view->setName(QStringLiteral("view"));
        view->getCSS()->addFile(vesktest::fixture(QStringLiteral("tags/classes.css")), 0);
        view->getCSS()->processFileList();
    }
    ~ViewTree() { Tag::discard(view); }
    template <class T>
    T *add(T *tag)
    {
        view->addChild(tag);
        return tag;
    }
    View *view = new View;
};

// A canvas for the widgets, and skin files found in the fixtures' skin directory
// (the environment's own directory again afterwards).
class TagsTest : public ::testing::Test
{
protected:
    TagsTest()
        : mResources("SARN_RESOURCE_PATH", vesktest::fixture(QStringLiteral("tags")).toLocal8Bit().constData())
    {
        GlobalContext::getContext()->initSkinPath();
    }

    SVGCanvas *canvas() const { return mCanvas.canvas(); }

    // The widget on the whole 240x320 canvas as its root, focused, its model's focus
    // applied, and drawn once.
    void showAsRoot(SVGWidget *widget)
    {
        const MMExtent rect = {0, 0, 240, 320};
        widget->resize(&rect);
        canvas()->setRootWidget(widget);
        widget->setFocus(true, false);
        widget->refresh();
        canvas()->paintRect(QRect(0, 0, 240, 320));
    }

private:
    struct SkinPathRestorer
    {
        ~SkinPathRestorer() { GlobalContext::getContext()->initSkinPath(); }
    };
    // Destroyed last: reads the directories once the environment is back.
    SkinPathRestorer mRestorer;
    vesktest::ScopedEnv mResources;
    widgettest::CanvasFixture mCanvas;
};

} // namespace tagstest
