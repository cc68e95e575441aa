// The script object of host custom events under the player's interpreter: the type
// name, the carried node's properties, the targets before, during and after a
// dispatch, and after the document is gone.
#include "ui/core/script/customeventimp.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "zscript/datamodel_kjs.h"
#include "svg/udom/bindingclasses.h"
#include "svg/udom/elementimp.h"

#include "load_support.h"

#include "core/memnode.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/udom/svgnode.h"
#include "zscript/scripting.h"
#include "zscript/zscript_kjs.h"

#include <kjs/ExecState.h>
#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>

#include <gtest/gtest.h>

#include <memory>

using TIRN::MMS::Event;

namespace {

class CustomEvents : public ::testing::Test
{
protected:
    static KJS::Interpreter *interpreter() { return Scripting::getScripting()->getContext()->mInterpreter; }
    // Puts the object on the global object as "evt".
    static void expose(KJS::JSObject *object)
    {
        KJS::JSLock lock;
        interpreter()->globalObject()->put(interpreter()->globalExec(), KJS::Identifier("evt"),
                                           object ? static_cast<KJS::JSValue *>(object) : KJS::jsNull());
    }
    static variant eval(const char *text)
    {
        variant result = VARIANT_INVALID;
        Scripting *scripting = Scripting::getScripting();
        scripting->unloadScript(scripting->loadAndEvalScript(QString::fromLatin1(text), -1, result,
                                                             QStringLiteral("test"), 1));
        return result;
    }
    void TearDown() override { expose(nullptr); }
};

// A progress bar's node, as its events carry it, with one reference for the test.
Node *progressNode()
{
    auto *node = new MemNode(QStringLiteral("progress"));
    node->setNativeProperty(QStringLiteral("progress"), variant(42));
    node->ref();
    return node;
}

// A host custom event record carrying the node, not dispatched.
Event hostEvent(Node *node)
{
    Event event;
    event.clear();
    event.code = Event::HOST_CUSTOM;
    event.nativeObject = node;
    return event;
}

TEST_F(CustomEvents, AHostCustomEventShowsItsTypeAndItsNode)
{
    Node *node = progressNode();
    Event event = hostEvent(node);
    KJS::JSObject *object = createCustomEventImp(&event);
    EXPECT_STREQ(object->classInfo()->className, "CustomEvent");
    expose(object);
    EXPECT_EQ(eval("evt.type"), variant(QStringLiteral("custom")));
    EXPECT_EQ(eval("evt.progress"), variant(42));
    EXPECT_EQ(eval("evt.target === null && evt.currentTarget === null"), VARIANT_TRUE) << "never dispatched";
    CustomEventImp::endDispatch(&event);
    node->deref();
}

TEST_F(CustomEvents, WithoutAnEventEveryPropertyIsUndefined)
{
    expose(createCustomEventImp(nullptr));
    EXPECT_EQ(eval("typeof evt.type + typeof evt.target + typeof evt.progress"),
              variant(QStringLiteral("undefinedundefinedundefined")));
}

TEST_F(CustomEvents, TargetsAreElementsDuringTheDispatchAndNullAfterIt)
{
    auto loader = std::make_unique<vesktest::Loader>();
    ASSERT_EQ(loader->load("<svg xmlns='http://www.w3.org/2000/svg'><g id='bar'><rect id='r' width='5' "
                           "height='5'/></g></svg>"),
              0);
    TIRN::XML::XMLElement *rect = loader->byId("r");
    TIRN::XML::XMLElement *bar = loader->byId("bar");
    ASSERT_TRUE(rect && bar);
    Node *node = progressNode();
    Event event = hostEvent(node);
    event.target = rect;
    event.currentTarget = bar;
    expose(createCustomEventImp(&event));
    {
        KJS::JSLock lock;
        KJS::ExecState *exec = interpreter()->globalExec();
        KJS::JSObject *evt =
            KJS::JSValue::getObject(interpreter()->globalObject()->get(exec, KJS::Identifier("evt")));
        ASSERT_NE(evt, nullptr);
        KJS::JSObject *target = KJS::JSValue::getObject(evt->get(exec, KJS::Identifier("target")));
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->inherits(&elementImpClassInfo));
        EXPECT_EQ(static_cast<ElementImp *>(target)->node()->element(), rect);
        KJS::JSObject *current = KJS::JSValue::getObject(evt->get(exec, KJS::Identifier("currentTarget")));
        ASSERT_TRUE(current && current->inherits(&elementImpClassInfo));
        EXPECT_EQ(static_cast<ElementImp *>(current)->node()->element(), bar);
    }
    EXPECT_EQ(eval("keptTarget = evt.target; typeof keptTarget"), variant(QStringLiteral("object")));

    // The sender's dispatch returns; a script keeps the object.
    CustomEventImp::endDispatch(&event);
    event.clear();
    EXPECT_EQ(eval("evt.target === null && evt.currentTarget === null && evt.type == 'custom'"), VARIANT_TRUE);
    loader.reset();
    EXPECT_EQ(eval("evt.target === null && evt.currentTarget === null && evt.progress == 42"), VARIANT_TRUE);
    // The element object made during the dispatch outlives its element, detached.
    EXPECT_EQ(eval("typeof keptTarget"), variant(QStringLiteral("object")));
    eval("keptTarget = null");
    node->deref();
}

} // namespace

// Every window puts the custom-event factory and the data-model words behind
// "dm" into the context, which hands them to each SVG document's engine.
TEST(HostScriptWords, EveryWindowInstallsTheThreeWords)
{
    GlobalContext *context = GlobalContext::getContext();
    const auto savedFactory = context->mCreateCustomEventImp;
    const auto savedGet = context->mDataModelGet;
    const auto savedHas = context->mDataModelHasProperty;
    context->mCreateCustomEventImp = nullptr;
    context->mDataModelGet = nullptr;
    context->mDataModelHasProperty = nullptr;
    MainWidget::initializeContext(context);
    EXPECT_EQ(context->mCreateCustomEventImp, &createCustomEventImp);
    EXPECT_EQ(context->mDataModelGet, &dataModelGet);
    EXPECT_EQ(context->mDataModelHasProperty, &dataModelHasProperty);
    context->mCreateCustomEventImp = savedFactory;
    context->mDataModelGet = savedGet;
    context->mDataModelHasProperty = savedHas;
}
