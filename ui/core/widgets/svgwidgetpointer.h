#pragma once
// A pointer to a widget that reads null from the moment the widget starts to go,
// however it goes, as QPointer does for a QObject (a widget is none): the widget's
// destructor clears the token the pointer shares. What a process-wide pointer to
// a widget holds, so that a use after the widget went finds null rather than
// freed memory. GUI thread only.
#include <memory>

class SVGWidget;

class SVGWidgetPointer
{
public:
    SVGWidgetPointer() = default;
    SVGWidgetPointer(SVGWidget *widget);
    SVGWidgetPointer &operator=(SVGWidget *widget) { return *this = SVGWidgetPointer(widget); }

    SVGWidget *get() const { return mAlive ? *mAlive : nullptr; }
    operator SVGWidget *() const { return get(); }
    SVGWidget *operator->() const { return get(); }

private:
    std::shared_ptr<SVGWidget *> mAlive;
};
