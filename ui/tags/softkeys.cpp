#include "ui/tags/softkeys.h"

#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/viewtag.h"

namespace Softkeys {

MenuImplTag *makeMenu(ViewTag *view)
{
    return view ? new MenuImplTag(view, MenuImplTag::LEVEL_SOFTKEYS, nullptr, 0, 0, 0) : nullptr;
}

void discardMenu(MenuImplTag *menu)
{
    if (menu)
        Tag::discard(menu);
}

SVGWidget *menuWidget(MenuImplTag *menu)
{
    return menu ? menu->getWidget() : nullptr;
}

void closePopup(MenuImplTag *menu)
{
    MenuImplTag *popup = menu ? menu->getPopup() : nullptr;
    if (popup && !popup->isClosed())
        popup->hide();
}

void refresh(MenuImplTag *menu)
{
    if (menu)
        menu->refresh();
}

void updateWidget(MenuImplTag *menu)
{
    if (menu)
        menu->updateWidget();
}

void reload(MenuImplTag *menu)
{
    if (menu)
        menu->reload();
}

} // namespace Softkeys
