#pragma once
// What the tag fuzz targets share: an application object on the offscreen platform,
// a canvas for their widgets to draw into, and a view context (expressions are
// evaluated only inside one) named by a view URI of the target's own.
#include "ui/core/svgcanvas.h"

#include "player/document/playerlink.h"

#include "core/memnode.h"
#include "core/node.h"
#include "zscript/scripting.h"

#include <QApplication>

#include "fuzz_support.h"

namespace tagfuzz {

class ViewContextLink : public PlayerLink
{
public:
    explicit ViewContextLink(const char *viewUri) : mContext(static_cast<Node *>(new MemNode(QStringLiteral("vc"))))
    {
        mContext.nodeValue()->setNativeProperty(QStringLiteral("viewUri"), variant(QString::fromLatin1(viewUri)));
    }
    Node *currentViewContext() override { return mContext.nodeValue(); }
    void postToPlayer(QEvent *event) override { delete event; }
    void requestHref(const VeskUri &, bool) override {}

private:
    variant mContext;
};

// Once per process: the application, a 96x128 canvas and the view context.
inline void setUp(const char *programName, const char *viewUri)
{
    static bool done = [&] {
        static int argc = 1;
        static char *argv[] = {const_cast<char *>(programName), nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv); // kept for the process
        static SVGCanvas canvas;
        fuzzCheck(canvas.initGraphics(96, 128));
        static ViewContextLink link(viewUri);
        PlayerLink::install(&link);
        return true;
    }();
    (void)done;
}

// Runs a script in the view context and answers its value.
inline variant eval(const char *text)
{
    variant result = VARIANT_INVALID;
    Scripting *scripting = Scripting::getScripting();
    scripting->unloadScript(scripting->loadAndEvalScript(QString::fromLatin1(text), -1, result, QString(), 0));
    return result;
}

} // namespace tagfuzz
