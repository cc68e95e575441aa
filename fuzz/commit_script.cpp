// The editor tag's commit functions: editors with random ids (quotes, backslashes,
// "%", line ends, "*/", reserved words, digits, empty) nested in random forms, with
// random "data" (literal, or an expression of random script text) through
// generateScript, gathered into one view script as the document builder does.
//
// Checked: every text passes the script engine's syntax check, and evaluating the
// whole view script (with a "view" whose "tags" is the view tag) never throws.
//
// Input: tags as steps: an operation byte (open a form, close it, add an editor)
// and the bytes its ids and expression read.
#include "ui/tags/editor/commitscript.h"
#include "ui/tags/editortag.h"
#include "ui/tags/uitag.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "zscript/scripting.h"
#include "zscript/valueconversion_kjs.h"
#include "zscript/zscript_kjs.h"

#include <kjs/completion.h>
#include <kjs/interpreter.h>

#include <QCoreApplication>

#include "fuzz_support.h"

#include <cstdint>

namespace {

class Container : public UITag
{
public:
    Container(const QString &element, const QString &id)
    {
        setName(element);
        setId(id);
    }
};

// The "player" source's "vc", whose "tags" is the view being fuzzed.
class ViewContextSource : public DataSource
{
public:
    ViewContextSource() : mContext(variant(static_cast<Node *>(new MemNode(QStringLiteral("vc"))))) {}
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override { return DataSource::queryInterface(id, out); }
    variant getRootNode(const QString &name) override { return name == QLatin1String("vc") ? mContext : VARIANT_NULL; }
    void setView(Tag *view)
    {
        mContext.nodeValue()->setNativeProperty(QStringLiteral("tags"), view ? view->getNodeV() : VARIANT_NULL);
    }

private:
    variant mContext;
};

// The registry is emptied when the process ends.
struct Registration
{
    ~Registration() { DataSourceManager::clean(); }
};

ViewContextSource *source()
{
    static ViewContextSource *theSource = [] {
        static int argc = 1;
        static char name[] = "fuzz_commit_script";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv); // kept for the process
        auto *s = new ViewContextSource;
        DataSourceManager::setDataSource(QStringLiteral("player"), s);
        // Made after the registry, so gone before it.
        static Registration registration;
        return s;
    }();
    return theSource;
}

const char *const kIdPieces[] = {"a", "f", "name", "x1", "-", "\"", "\\", "%1", "%3", "\n", "\r", "*/", "/*",
                                 "'", " ", "new", "12", "0", "$", "_", "\xe2\x80\xa8", "<!--", "-->", "\xc3\xa9",
                                 ""};
const char *const kExprPieces[] = {"E", "a", ".", "b", "[", "]", "(", ")", "'", "\"", "%1", "%3", "%2", "i",
                                   " ", ";", "}", "{", "\n", "//", "/*", "*/", "=", "+", "1", "x.y", "$"};

QString pieces(FuzzReader &in, const char *const *table, size_t count, int most)
{
    QString text;
    const int n = in.byte() % most;
    for (int i = 0; i < n; ++i)
        text += QString::fromUtf8(table[in.byte() % count]);
    return text;
}

bool parses(KJS::Interpreter *interpreter, const QString &text)
{
    return interpreter->checkSyntax(KJS::UString("fuzz"), 0, toUString(text)).complType() != KJS::Throw;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ViewContextSource *s = source();
    KJS::Interpreter *interpreter = Scripting::getScripting()->getContext()->mInterpreter;
    FuzzReader in(data, size);
    auto *view = new Container(QStringLiteral("view"), QStringLiteral("v"));
    s->setView(view);
    QList<Tag *> open{view};
    QString whole;
    for (int steps = 0; !in.done() && steps < 64; ++steps) {
        const uint8_t op = in.byte();
        if (op % 4 == 0) {
            auto *form = new Container(QStringLiteral("form"), pieces(in, kIdPieces, std::size(kIdPieces), 4));
            open.last()->addChild(form);
            open.append(form);
        } else if (op % 4 == 1) {
            if (open.size() > 1)
                open.removeLast();
        } else {
            auto *editor = new EditorTag;
            editor->setName(QStringLiteral("editor"));
            editor->setId(pieces(in, kIdPieces, std::size(kIdPieces), 4));
            const uint8_t kind = in.byte() % 4;
            if (kind != 0) {
                const QString dollars = kind == 1 ? QString() : kind == 2 ? QStringLiteral("$") : QStringLiteral("$$");
                editor->setAttribute(QStringLiteral("data"),
                                     dollars + pieces(in, kExprPieces, std::size(kExprPieces), 8));
            }
            open.last()->addChild(editor);
            const QString text = editor->generateScript();
            fuzzCheck(!text.isNull());
            if (!text.isEmpty())
                fuzzCheck(parses(interpreter, text));
            whole += QStringLiteral("<!-- editor -->\n") + text;
        }
    }
    fuzzCheck(parses(interpreter, whole));
    variant result;
    Scripting *scripting = Scripting::getScripting();
    void *handle = scripting->loadAndEvalScript(whole, -1, result, QString(), 0);
    // An exception or a refused text answers VARIANT_INVALID.
    fuzzCheck(whole.isEmpty() || result.type() != VARIANT_TYPE_INVALID);
    if (handle)
        scripting->unloadScript(handle);
    s->setView(nullptr);
    Tag::discard(view);
    return 0;
}
