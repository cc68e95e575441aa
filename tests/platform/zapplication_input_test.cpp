// What the application object keeps and records for the input method: editable
// widget classes and the input modes offered while a widget is edited.
#include "recorded_calls.h"
#include "zapplication.h"

#include <gtest/gtest.h>

namespace {

ZApplication *app()
{
    return static_cast<ZApplication *>(QCoreApplication::instance());
}

TEST(ZApplicationInput, EditableWidgetClassesAreKeptAndRecorded)
{
    RecordedCalls calls;
    app()->registerEditableWidget(QStringLiteral("SVGCanvas"));
    app()->registerEditableWidget(QStringLiteral("SVGCanvas"));
    EXPECT_TRUE(app()->editableWidgets().contains(QStringLiteral("SVGCanvas")));
    EXPECT_EQ(calls.lines(), (QList<QByteArray>{"ZApplication::registerEditableWidget SVGCanvas",
                                                "ZApplication::registerEditableWidget SVGCanvas"}));
}

TEST(ZApplicationInput, InputMethodsAreKeptAndRecorded)
{
    RecordedCalls calls;
    QWidget canvas;
    const QList<QUuid> modes = {QUuid(QStringLiteral("{637a8c00-1098-42ca-969a-2bf163cd3c12}")),
                                QUuid(QStringLiteral("{637a8c00-1098-42ca-969a-2bf163cd3c14}"))};
    app()->setInputMethods(&canvas, modes.first(), modes, 0, QString());
    EXPECT_EQ(app()->lastInputMethods().widget, &canvas);
    EXPECT_EQ(app()->lastInputMethods().defaultMethod, modes.first());
    EXPECT_EQ(app()->lastInputMethods().methods, modes);
    EXPECT_EQ(app()->lastInputMethods().index, 0);
    EXPECT_TRUE(app()->lastInputMethods().text.isNull());

    app()->setInputMethods(nullptr, QUuid(), {}, 2, QStringLiteral("abc"));
    EXPECT_EQ(calls.lines(),
              (QList<QByteArray>{"ZApplication::setInputMethods QWidget {637a8c00-1098-42ca-969a-2bf163cd3c12} "
                                 "[{637a8c00-1098-42ca-969a-2bf163cd3c12},{637a8c00-1098-42ca-969a-2bf163cd3c14}] 0 ",
                                 "ZApplication::setInputMethods null {00000000-0000-0000-0000-000000000000} [] 2 abc"}));
}

} // namespace
