#include "ui/tags/softkeys.h"

// Until the menus land, a view has no soft-key bar: every frame's soft-key part
// stays empty.
namespace Softkeys {

MenuImplTag *makeMenu(ViewTag *)
{
    return nullptr;
}

void discardMenu(MenuImplTag *)
{
}

SVGWidget *menuWidget(MenuImplTag *)
{
    return nullptr;
}

void closePopup(MenuImplTag *)
{
}

void refresh(MenuImplTag *)
{
}

void updateWidget(MenuImplTag *)
{
}

void reload(MenuImplTag *)
{
}

} // namespace Softkeys
