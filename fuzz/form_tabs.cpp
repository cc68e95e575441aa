// Forms, tab groups and progress bars made from generated markup: nested forms,
// "jumpBoxEnabled" of any text, a list's "jumpbox" of any type, colliding ids; tab
// groups with random scroll indexes, layouts, sounds and types, tabs without
// children; progress bars over a node that reports with any argument count and type
// and may ignore "removeListener". Then keys to the form, the list and the strip,
// focus writes, reports, preparations again and disposal. Nothing may crash, leak or
// hang; a bar has at most one live listener; the jump-box editor's "visible" is
// "true" exactly while the form's editor is open.
//
// Input: four settings bytes, then operations of two bytes each (what, argument).
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/formwidget.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/formtag.h"
#include "ui/tags/progressbartag.h"
#include "ui/tags/progresslistener.h"
#include "ui/tags/tabgrptag.h"

#include "player/document/dombuilder.h"
#include "player/document/playerlink.h"

#include "core/memnode.h"
#include "core/node.h"
#include "svg/namespaces/core/events/event.h"
#include "zscript/scripting.h"

#include <QApplication>

#include "fuzz_support.h"
#include "tag_fuzz_host.h"

#include <cstdint>

namespace {

using tagfuzz::eval;

void setUp()
{
    tagfuzz::setUp("fuzz_form_tabs", "local://vesk/fuzz/form.xml");
}

// A node that reports to its listeners; it may keep them after "removeListener".
class Reporter : public MemNode
{
public:
    Reporter() : MemNode(QStringLiteral("reporter")) {}
    unsigned int getSupportedTypes(const QString &name) override
    {
        if (name == QLatin1String("addListener") || name == QLatin1String("removeListener") ||
            name == QLatin1String("start"))
            return VARIANT_TYPE_METHOD;
        return MemNode::getSupportedTypes(name);
    }
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        if (name == QLatin1String("addListener") && argc == 1)
            listeners.append(argv[0]);
        else if (name == QLatin1String("removeListener") && argc == 1 && !keeps)
            listeners.removeAll(argv[0]);
        else if (name != QLatin1String("start"))
            return MemNode::callNative(name, argc, argv);
        return VARIANT_TRUE;
    }
    void report(int argc, variant *argv)
    {
        const QList<variant> now = listeners;
        for (const variant &listener : now)
            listener.nodeValue()->call(QStringLiteral("handle"), argc, argv);
    }
    // The listeners that still reach a widget.
    int live() const
    {
        int count = 0;
        for (const variant &listener : listeners) {
            auto *progress = dynamic_cast<ProgressListener *>(listener.nodeValue());
            count += progress && progress->widget() ? 1 : 0;
        }
        return count;
    }
    QList<variant> listeners;
    bool keeps = false;
};

const char *const kEnabled[] = {"true", "false", "", "TRUE", "true ", "$$lt.flag"};
const char *const kJumpBox[] = {"$$lt.box", "$$lt.text", "$$lt.number", "$$lt.unnamed", "jb", "$$null"};
const char *const kIds[] = {"jb", "names", "x", "names"};
const char *const kIndex[] = {"2", "2x", "-1", "", "99999999999", "0"};
const char *const kLayouts[] = {"", "vbox", "hbox", "grid", "x"};
const char *const kSounds[] = {"noendlist", "", "other"};
const char *const kTypes[] = {"carousel", "Carousel", ""};

template <size_t N>
const char *pick(const char *const (&table)[N], uint8_t b)
{
    return table[b % N];
}

QByteArray markup(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const QByteArray list = QByteArray("<list id=\"") + pick(kIds, d) + "\" file=\"" VESK_LIST_SKIN
                            "\" data=\"$$lt.items\" fields=\"label=label\" jumpbox=\"" + pick(kJumpBox, b) + "\"/>";
    QByteArray text = "<view id=\"v\">";
    text += QByteArray("<form id=\"f\" file=\"" VESK_FORM_SKIN "\" fields=\"formitem=widget\" jumpBoxEnabled=\"") +
            pick(kEnabled, a) + "\">";
    text += QByteArray("<editor id=\"") + pick(kIds, a >> 3) + "\" file=\"" VESK_FORM_SKIN "\" visible=\"false\"/>";
    text += "<label id=\"l\"/><handler event=\"focus\"><eval expr=\"lt.focuses++\"/></handler>";
    if (b & 0x40)
        text += "<form id=\"sub\" jumpBoxEnabled=\"" + QByteArray(pick(kEnabled, b >> 3)) + "\">" + list +
                (b & 0x80 ? "<form id=\"deep\">" + list + "</form>" : QByteArray()) + "</form>";
    else
        text += list;
    text += "<button id=\"names\"/></form>";
    text += QByteArray("<tabGroup id=\"t\" file=\"" VESK_LIST_SKIN "\" fields=\"label=label\" beginScrollIndex=\"") +
            pick(kIndex, c) + "\" endScrollIndex=\"" + pick(kIndex, c >> 3) + "\" layout=\"" + pick(kLayouts, c >> 5) +
            "\" sound=\"" + pick(kSounds, d >> 2) + "\" type=\"" + pick(kTypes, d >> 4) + "\">";
    for (int i = 0; i < 1 + (d >> 6); ++i)
        text += i % 2 ? "<tab id=\"e\"/>" : "<tab id=\"p\"><label file=\"" VESK_LIST_SKIN "\"/></tab>";
    text += "</tabGroup>";
    text += QByteArray("<progressBar id=\"b\" file=\"" VESK_LIST_SKIN "\" data=\"$$lt.reporter\"") +
            (a & 0x40 ? " visible=\"false\"" : "") + "><label label=\"L\"/></progressBar>";
    text += "</view>";
    return text;
}

constexpr quint32 kKeys[] = {'1', '#', '*', 'a', 0x1013, 0x1015, 0x1038, 0x103A, 0x1037, 0x1012, 0x1014};

int press(SVGWidget *widget, uint8_t arg)
{
    if (!widget || !widget->impl())
        return 0;
    TIRN::MMS::Event event;
    event.clear();
    event.code = arg & 0x80 ? TIRN::MMS::Event::KEYUP : TIRN::MMS::Event::KEYDOWN;
    event.keyIdentifier = kKeys[arg % (sizeof kKeys / sizeof *kKeys)];
    return widget->impl()->handleKeyEvent(&event);
}

// The form's editor is open exactly while its tag's "visible" is "true".
void checkEditor(FormTag *form)
{
    auto *widget = dynamic_cast<FormWidget *>(form->existingWidget());
    FormWidgetImpl *impl = widget ? widget->formImpl() : nullptr;
    if (!impl || !impl->mpEditorTag || !impl->isJumpBoxReady())
        return;
    const bool visible = impl->mpEditorTag->getAttribute(QStringLiteral("visible"), false) == QLatin1String("true");
    fuzzCheck(visible == impl->isEditorShown());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUp();
    FuzzReader in(data, size);
    GlobalContext::getContext()->mCurrentTime = 0;
    eval("this.lt = { focuses: 0, flag: 'true', text: 'jb', number: 7 };"
         "lt.holder = new Node(); lt.items = new Node();"
         "for (var i = 0; i < 3; ++i) { var n = new Node(); n.label = 'n' + i; lt.items.append(n); }");
    Node *holder = eval("lt.holder").nodeValue();
    auto *reporter = new Reporter;
    const variant reporterValue(static_cast<Node *>(reporter));
    holder->setNativeProperty(QStringLiteral("reporter"), reporterValue);
    holder->setNativeProperty(QStringLiteral("box"), variant(static_cast<Node *>(new MemNode(QStringLiteral("jb")))));
    holder->setNativeProperty(QStringLiteral("unnamed"), variant(static_cast<Node *>(new MemNode(QString()))));
    eval("lt.reporter = lt.holder.reporter; lt.box = lt.holder.box; lt.unnamed = lt.holder.unnamed;");
    {
        const uint8_t a = in.byte(), b = in.byte(), c = in.byte(), d = in.byte();
        reporter->keeps = d & 1;
        Tag *root = DOMBuilder::makeDOMFromMemory(markup(a, b, c, d), QStringLiteral("fuzz"));
        fuzzCheck(root != nullptr);
        auto *form = dynamic_cast<FormTag *>(root->findChildById(QStringLiteral("f")));
        auto *group = dynamic_cast<TabgrpTag *>(root->findChildById(QStringLiteral("t")));
        auto *bar = dynamic_cast<ProgressBarTag *>(root->findChildById(QStringLiteral("b")));
        fuzzCheck(form && group && bar);
        const QList<Tag *> tags = root->getChildren();
        for (Tag *tag : tags)
            tag->prepareToRun();
        for (int step = 0; step < 64 && !in.done(); ++step) {
            const uint8_t what = in.byte();
            const uint8_t arg = in.byte();
            switch (what % 10) {
            case 0:
                press(form->getWidget(), arg);
                break;
            case 1: {
                // The lists of the form (digits reach the jump-box set-up there).
                const QList<Tag *> lists = form->findChildTags("list");
                if (!lists.isEmpty())
                    press(static_cast<UITag *>(lists.at(arg % lists.size()))->getWidget(), arg);
                break;
            }
            case 2:
                press(group->getWidget(), arg);
                break;
            case 3:
                if (SVGDataModel *model = (arg & 1 ? static_cast<UITag *>(group) : form)->getDataModel())
                    model->focus(arg < 240 ? (arg >> 1) % 6 : ~0UL - arg);
                break;
            case 4: {
                reporter->setNativeProperty(QStringLiteral("progress"),
                                            arg & 1 ? variant(int(arg)) : variant(QStringLiteral("50")));
                variant args[3] = {reporterValue, variant(int(arg)), reporterValue};
                if (arg & 2)
                    args[0] = variant(QStringLiteral("x"));
                reporter->report(arg % 4, args);
                break;
            }
            case 5:
                bar->prepareToRunLocal();
                break;
            case 6:
                bar->disposeLocal();
                break;
            case 7:
                (arg & 1 ? static_cast<UITag *>(form) : group)->refreshTag();
                break;
            case 8:
                if (arg & 1)
                    form->reloadTag();
                else if (auto *widget = dynamic_cast<FormWidget *>(form->getWidget()))
                    widget->hideEditor();
                break;
            default:
                form->setNativeProperty(QStringLiteral("focusedItem"), variant(QString::fromLatin1(pick(kIds, arg))));
                break;
            }
            fuzzCheck(reporter->live() <= 1);
            checkEditor(form);
        }
        Tag::discard(root);
        fuzzCheck(reporter->live() == 0);
    }
    reporter->listeners.clear();
    holder->setNativeProperty(QStringLiteral("reporter"), VARIANT_NULL);
    holder->setNativeProperty(QStringLiteral("box"), VARIANT_NULL);
    holder->setNativeProperty(QStringLiteral("unnamed"), VARIANT_NULL);
    eval("delete this.lt;");
    return 0;
}
